#include "companionlabels.h"

#include "destinationnaming.h"
#include "filekinds.h"
#include "unitsearch.h"

namespace Rapiko {

namespace {

// The part of a path's name after its last dot as fileExtension reads it, before lower-casing: looked for
// from the end, so that only the extension is read.
QStringView spelledExtension(QStringView path)
{
    for (qsizetype i = path.size(); i-- > 0;) {
        const char16_t c = path[i].unicode();
        if (c == u'.') {
            const bool startsName = i == 0 || isPathSeparator(path[i - 1].unicode());
            return startsName || i == path.size() - 1 ? QStringView() : path.sliced(i + 1);
        }
        if (isPathSeparator(c))
            break;
    }
    return QStringView();
}

} // namespace

CompanionIndex companionIndexOf(const QStringList &files)
{
    return CompanionIndex(files, photoExtensions());
}

QHash<QString, QString> companionLabels(const CompanionIndex &index)
{
    const QSet<QString> listed = searchExtensions(FileKind::All);
    const QStringList &files = index.paths();
    // A folder spells its extensions a handful of ways: each spelling is looked at once, for whether its
    // files are listed and for the format a companion of it shows.
    QHash<QStringView, bool> listedSpellings;
    QHash<QStringView, QString> formatOfSpelling;
    // Most rows say the same: they share one copy of each text.
    QSet<QString> texts;
    // Counted before the labels are kept, so that they take no more room than they need.
    std::vector<std::pair<QString, QString>> found;
    QStringList formats;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        const QStringView spelled = spelledExtension(path);
        const auto known = listedSpellings.constFind(spelled);
        const bool isListed = known != listedSpellings.cend() ? *known : listed.contains(fileExtension(path));
        // Numbered extensions ("scan.001") are not worth keeping.
        if (known == listedSpellings.cend() && listedSpellings.size() < 256)
            listedSpellings.insert(spelled, isListed);
        if (!isListed)
            continue;
        const QList<CompanionIndex::Companion> companions = index.companionsOfFile(i);
        if (companions.isEmpty())
            continue;
        formats.clear();
        for (const CompanionIndex::Kind kind :
            { CompanionIndex::Kind::Twin, CompanionIndex::Kind::Sidecar }) {
            for (const CompanionIndex::Companion &companion : companions) {
                if (companion.kind != kind)
                    continue;
                const QStringView name
                    = QStringView(companion.path).sliced(lastIndexOfUnit(companion.path, u'/') + 1);
                const QStringView extension = name.sliced(std::min(stemLength(name) + 1, name.size()));
                QString format = formatOfSpelling.value(extension);
                if (format.isNull()) {
                    format = u'+' + extension.toString().toUpper();
                    if (formatOfSpelling.size() < 256)
                        formatOfSpelling.insert(extension, format);
                }
                if (!formats.contains(format))
                    formats.append(format);
            }
        }
        QString label = formats.join(u' ');
        const auto shared = texts.constFind(label);
        found.emplace_back(path, shared != texts.cend() ? *shared : *texts.insert(std::move(label)));
    }
    QHash<QString, QString> labels;
    labels.reserve(qsizetype(found.size()));
    for (auto &[path, label] : found)
        labels.insert(std::move(path), std::move(label));
    return labels;
}

} // namespace Rapiko

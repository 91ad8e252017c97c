#include "companionlabels.h"

#include "filekinds.h"

namespace Rapiko {

CompanionIndex companionIndexOf(const QStringList &files)
{
    return CompanionIndex(files, photoExtensions());
}

QHash<QString, QString> companionLabels(const CompanionIndex &index)
{
    const QSet<QString> listed = searchExtensions(FileKind::All);
    const QStringList &files = index.paths();
    // Kept while the folder is open: no room reserved for labels most folders never have.
    QHash<QString, QString> labels;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files[i];
        const QList<CompanionIndex::Companion> companions = index.companionsOfFile(i);
        if (companions.isEmpty() || !listed.contains(fileExtension(path)))
            continue;
        QStringList formats;
        for (const CompanionIndex::Kind kind :
            { CompanionIndex::Kind::Twin, CompanionIndex::Kind::Sidecar }) {
            for (const CompanionIndex::Companion &companion : companions) {
                const QStringView name
                    = QStringView(companion.path).sliced(companion.path.lastIndexOf(u'/') + 1);
                const qsizetype stem = stemLength(name);
                const QString format
                    = u'+' + name.sliced(std::min(stem + 1, name.size())).toString().toUpper();
                if (companion.kind == kind && !formats.contains(format))
                    formats.append(format);
            }
        }
        labels.insert(path, formats.join(u' '));
    }
    return labels;
}

} // namespace Rapiko

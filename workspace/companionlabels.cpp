#include "companionlabels.h"

#include "filekinds.h"

namespace Rapiko {

CompanionIndex companionIndexOf(const QStringList &files)
{
    return CompanionIndex(files, photoExtensions());
}

QHash<QString, QString> companionLabels(const CompanionIndex &index, const QStringList &files)
{
    const QSet<QString> listed = searchExtensions(FileKind::All);
    QHash<QString, QString> labels;
    for (const QString &path : files) {
        if (!listed.contains(fileExtension(path)))
            continue;
        const QList<CompanionIndex::Companion> companions = index.companionsOf(path);
        if (companions.isEmpty())
            continue;
        QStringList formats;
        for (const CompanionIndex::Kind kind :
            { CompanionIndex::Kind::Twin, CompanionIndex::Kind::Sidecar }) {
            for (const CompanionIndex::Companion &companion : companions) {
                const QString format = u'+' + fileExtension(companion.path).toUpper();
                if (companion.kind == kind && !formats.contains(format))
                    formats.append(format);
            }
        }
        labels.insert(path, formats.join(u' '));
    }
    return labels;
}

} // namespace Rapiko

#pragma once

#include <QString>

namespace Rapiko {

// The typed folder name made safe, or empty when no usable name remains.
QString sanitizeFolderName(const QString &name);

// The names a file may take in a destination folder, tried in order: the plain
// name, then "stem (1).ext" up to "stem (1000).ext".
class DestinationCandidates
{
public:
    static constexpr int highestNumber = 1000;

    DestinationCandidates(const QString &folder, const QString &fileName);

    // n = 0 gives the plain name.
    QString path(int n) const;
    QString fileName(int n) const;

private:
    QString m_folder;
    QString m_fileName;
    QString m_stem;
    QString m_extension;
};

} // namespace Rapiko

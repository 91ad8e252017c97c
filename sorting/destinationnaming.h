#pragma once

#include <QString>

#include <functional>
#include <optional>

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

// The first candidate that isTaken says is free; nothing when all 1001 are taken.
std::optional<QString> firstFreeDestination(
    const QString &folder, const QString &fileName, const std::function<bool(const QString &path)> &isTaken);

} // namespace Rapiko

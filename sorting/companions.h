#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace Rapiko {

// The files of one folder that belong with another: its edits (sidecars) and the other formats of the
// same picture (twins). Built once per listing; a look-up is a hash probe by lower-cased stem.
class CompanionIndex
{
    Q_GADGET

public:
    enum class Kind { Sidecar, Twin };
    Q_ENUM(Kind)

    struct Companion
    {
        QString path;
        Kind kind = Kind::Sidecar;
        // How much of its name stands for the stem of the file it goes with: a number goes right after it.
        qsizetype stemLength = 0;

        friend bool operator==(const Companion &, const Companion &) = default;
    };

    CompanionIndex() = default;
    // `paths`: the files directly in one folder. Files with extensions in `photoExtensions` (lower case,
    // without the dot) are each other's twins.
    CompanionIndex(QStringList paths, QSet<QString> photoExtensions);

    // The other files of the folder that go with `path`, in the folder's order: those with the same stem
    // (ignoring case) that are sidecars, or photos when it is one; and sidecars named after its whole name.
    QList<Companion> companionsOf(QStringView path) const;
    // The same for the index's own file number `file`, without lower-casing its name again.
    QList<Companion> companionsOfFile(qsizetype file) const;
    const QStringList &paths() const { return m_paths; }

    // For each source with any, its companions of the kinds asked for that are not sources themselves; a
    // companion of several sources goes with the first.
    QHash<QString, QList<Companion>> groups(const QStringList &sources, bool sidecars, bool twins) const;

    // What raw editors and phones write beside a picture (lower case, without the dot).
    static const QSet<QString> &sidecarExtensions();

private:
    static constexpr quint8 sidecarBit = 1;
    static constexpr quint8 photoBit = 2;

    // Worked out when asked rather than kept: a folder of 100,000 files would hold megabytes of them.
    QString lowerStem(qsizetype file) const;
    // `self`: the file's number in the index, or -1. `lowerName` is null when no sidecar is named after a
    // whole name.
    QList<Companion> collect(QStringView path, qsizetype self, QStringView lowerStemOfPath,
        QStringView lowerName, bool photo) const;

    QStringList m_paths;
    QSet<QString> m_photoExtensions;
    std::vector<quint8> m_kinds; // sidecar, photo
    // (hash of the lower-cased stem, file) of the files that can be companions (sidecars and photos), sorted.
    std::vector<std::pair<quint32, quint32>> m_byStem;
    // Sidecars that may be named after a whole name ("IMG_0412.CR2.xmp"), by lower-cased stem.
    QHash<QString, std::vector<qsizetype>> m_byWholeName;
};

} // namespace Rapiko

#pragma once

#include "foldernames.h"
#include "keymatcher.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace Rapiko {

// How a pasted name met its files, the most precise first.
enum class NameTier : quint8 {
    FullName, // the file's name, extension included ("IMG_0101.CR2" and not its JPEG)
    WholeKey, // the file's whole key ("IMG_1" and not IMG_10)
    WholeNumber, // its numbers by value ("42" and "IMG_42" find IMG_0042, not IMG_1042)
    Numbered, // the file's key after a leading number ("Cover letter" finds "01. Cover letter")
    Contains, // the name's key inside the file's
    None,
};

// Which files of a folder the pasted names mean. Best: each name shows its most precise matches, those of
// the first tier above that finds a file. Contains: every file whose key holds a name's key. Whole: the
// best matches, but never those that only contain the name.
class NameMatches
{
public:
    enum class Mode { Best, Contains, Whole };

    NameMatches(const FolderNames &folder, const QStringList &names, quint8 groups, Mode mode);

    // Whether the file (one of the groups) is meant by some name.
    bool matches(qsizetype file) const;
    // Each name's tier; the first call reads every file's key once when a name is left to containing.
    NameTier tier(qsizetype name);
    QStringList missing(const QStringList &names);

private:
    void mark(qsizetype file);
    bool markFullName(std::string_view key, QStringView extension);
    bool markWholeKey(std::string_view key);
    bool markWholeNumber(QStringView name, std::string_view key);
    bool markNumbered(std::string_view key);
    void findContained();

    const FolderNames &m_folder;
    const quint8 m_groups;
    std::vector<bool> m_marked; // files met by a name at a whole tier
    std::vector<NameTier> m_tiers;
    // Names left to containing, by index, and their keys' matcher.
    std::vector<qsizetype> m_containing;
    std::optional<KeyMatcher> m_contains;
    bool m_containedFound = false;
};

// A key with each number as written replaced by its value and a "|": "img0042" of IMG_0042 and "img42"
// of IMG_42 both give "img42|".
std::string valueKey(QStringView name, std::string_view key);

} // namespace Rapiko

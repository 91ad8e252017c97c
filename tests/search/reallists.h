#pragma once

// Lists as people paste them, each with the folder it was meant for and the files meant: from
// proofing galleries, catalogue plug-ins, file managers, terminals, spreadsheets, e-mails and word
// processors. The one click a person makes, if any, is named with each.

#include <QStringList>

namespace RealLists {

enum class Click { None, FindText, UseSuggestions, Exact };

struct Case
{
    const char *kind;
    QStringList folder;
    QString pasted;
    QStringList meant;
    Click click = Click::None;
};

inline QStringList numbered(const QString &pattern, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names.append(pattern.arg(i, 4, 10, QLatin1Char('0')));
    return names;
}

// A camera card: IMG_0001.jpg to IMG_1100.jpg, a few with a raw twin and a few renamed.
inline QStringList shoot()
{
    return numbered(QStringLiteral("IMG_%1.jpg"), 1, 1100)
        + QStringList { "IMG_0012.CR2", "DSC_0045.jpg", "My Photo.jpg", "Sunset.jpg", "Beach 2.jpg" };
}

inline const QList<Case> &cases()
{
    static const QList<Case> all {
        { "word processor's numbered list", shoot(), "1.\tIMG_0012.jpg\n2.\tIMG_0040.jpg\n3.\tIMG_0101.jpg\n",
            { "IMG_0012.jpg", "IMG_0012.CR2", "IMG_0040.jpg", "IMG_0101.jpg" } },
        { "names with extensions separated by spaces", numbered(QStringLiteral("8RN0%1.dng"), 100, 500),
            "8RN00123.dng 8RN00456.dng", { "8RN00123.dng", "8RN00456.dng" }, Click::FindText },
        { "frame numbers separated by spaces", shoot(), "0042 0043 0050",
            { "IMG_0042.jpg", "IMG_0043.jpg", "IMG_0050.jpg" }, Click::FindText },
        { "file manager's shell-quoted paths", shoot(),
            "'/home/ana/Pictures/My Photo.jpg' '/home/ana/Pictures/Sunset.jpg' ",
            { "My Photo.jpg", "Sunset.jpg" }, Click::FindText },
        { "terminal's escaped paths", shoot(), "/home/ana/My\\ Photo.jpg /home/ana/Beach\\ 2.jpg",
            { "My Photo.jpg", "Beach 2.jpg" }, Click::FindText },
        { "ls columns", shoot(), "IMG_0012.jpg  IMG_0040.jpg  'My Photo.jpg'",
            { "IMG_0012.jpg", "IMG_0012.CR2", "IMG_0040.jpg", "My Photo.jpg" }, Click::FindText },
        { "ls -l rows", shoot(),
            "total 2340\n-rw-r--r-- 1 ana ana 1201334 May  1 12:00 IMG_0012.jpg\n"
            "-rw-r--r-- 1 ana ana  998211 May  1 12:01 My Photo.jpg\n",
            { "IMG_0012.jpg", "IMG_0012.CR2", "My Photo.jpg" }, Click::UseSuggestions },
        { "names in other scripts",
            shoot() + QStringList { "写真_東京.jpg", "Фото_01.jpg", "ภาพถ่าย.jpg", "صورة.png" },
            "写真_東京.jpg\nФото_01.jpg\nภาพถ่าย.jpg\nصورة.png",
            { "写真_東京.jpg", "Фото_01.jpg", "ภาพถ่าย.jpg", "صورة.png" } },
        { "accents typed without them", shoot() + QStringList { "Café.jpg", "Crème brûlée.jpg" },
            "Cafe\nCreme brulee", { "Café.jpg", "Crème brûlée.jpg" } },
        { "fullwidth names", shoot(), "ＩＭＧ_0040\nＩＭＧ_0101", { "IMG_0040.jpg", "IMG_0101.jpg" } },
        { "file URIs", shoot(), "file:///home/ana/My%20Photo.jpg\r\nfile:///home/ana/Beach%202.jpg\r\n",
            { "My Photo.jpg", "Beach 2.jpg" } },
        { "names inside an e-mail", shoot(), "Hi, could you send IMG_0012 and IMG_0040? Thanks!",
            { "IMG_0012.jpg", "IMG_0012.CR2", "IMG_0040.jpg" }, Click::UseSuggestions },
        { "names followed by remarks", shoot(), "IMG_0040 - crop tighter\nIMG_0101 - warmer, please",
            { "IMG_0040.jpg", "IMG_0101.jpg" }, Click::UseSuggestions },
        { "names joined by and", shoot(), "IMG_0040 and IMG_0101", { "IMG_0040.jpg", "IMG_0101.jpg" },
            Click::FindText },
        // Frame 45 of the other camera is frame 45 too.
        { "names joined by a slash", shoot(), "IMG_0040 / IMG_0101\nIMG_0012.jpg",
            { "IMG_0040.jpg", "IMG_0101.jpg", "IMG_0012.jpg", "IMG_0012.CR2" }, Click::UseSuggestions },
        { "a range of frames", shoot(), "0042-0050",
            numbered(QStringLiteral("IMG_%1.jpg"), 42, 50) + QStringList { "DSC_0045.jpg" },
            Click::FindText },
        { "a range of names with an en dash", shoot(), "IMG_0042 \u2013 IMG_0046\nIMG_0101",
            numbered(QStringLiteral("IMG_%1.jpg"), 42, 46) + QStringList { "IMG_0101.jpg" },
            Click::UseSuggestions },
        { "a range in words", shoot(), "42 to 46",
            numbered(QStringLiteral("IMG_%1.jpg"), 42, 46) + QStringList { "DSC_0045.jpg" },
            Click::FindText },
        { "bare frame numbers", shoot(), "45\n46\n", { "IMG_0045.jpg", "DSC_0045.jpg", "IMG_0046.jpg" },
            Click::Exact },
        { "a ratings column", shoot(), "5\n4\n3", { "IMG_0003.jpg", "IMG_0004.jpg", "IMG_0005.jpg" },
            Click::Exact },
        { "a short name among longer ones", { "report.pdf", "report final.pdf", "report 2.pdf", "notes.pdf" },
            "report.pdf\nnotes.pdf", { "report.pdf", "notes.pdf" }, Click::Exact },
    };
    return all;
}

} // namespace RealLists

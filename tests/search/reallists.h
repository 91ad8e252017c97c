/*
 * Supplies the table of pasted lists that the search tests replay. Each Case pairs a folder of
 * bare file names with the text a person pasted, the files that text was meant to select, and the
 * one click needed to reach them. Small generator functions build the folders, mostly through
 * numbered, which zero-pads a counter into a pattern. cases builds the whole table once in a
 * function-local static and returns a reference to it, so callers can index it again and again
 * without rebuilding the folders.
 */
#pragma once

// Lists as people paste them, each with the folder it was meant for and the files meant: from
// proofing galleries, catalogue plug-ins, file managers, terminals, spreadsheets, e-mails and word
// processors, chats and phones. The one click a person makes, if any, is named with each. A name written
// with its extension means that file; one without means each of its formats.

#include <QStringList>

namespace RealLists {

// None: as pasted. FindText: the names offered for a text without a separator. UseSuggestions: every
// chip's suggested names. Contains: every file that holds a name, offered while it shows more.
enum class Click { None, FindText, UseSuggestions, Contains };

// One pasted list. kind also serves as the data-row name in the table-driven test, so it is a C
// string with static storage.
struct Case
{
    const char *kind;
    // Bare names with no directory; the test puts each under one folder path before cataloguing.
    QStringList folder;
    QString pasted;
    // Compared as a sorted list, so order does not matter, but each entry must match a folder name
    // character for character, extension and case included.
    QStringList meant;
    // Defaults to None, so rows that read correctly as pasted leave it out.
    Click click = Click::None;
};

// Pads each number to at least four digits with zeros, so 12 in "IMG_%1.jpg" gives IMG_0012.jpg;
// numbers of five or more digits are written in full, and first above last gives an empty list.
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
    // The CR2 twin of frame 12 is why rows that name IMG_0012 without an extension expect two
    // files, and DSC_0045 is why a bare frame 45 or a range across it expects two.
    return numbered(QStringLiteral("IMG_%1.jpg"), 1, 1100)
        + QStringList { "IMG_0012.CR2", "DSC_0045.jpg", "My Photo.jpg", "Sunset.jpg", "Beach 2.jpg" };
}

// A phone's camera roll: dated names, a burst, a screenshot.
inline QStringList cameraRoll()
{
    QStringList files;
    // Each of the 60 minutes adds three names, 180 in all, plus the two below for 182. The seconds
    // field is minute % 50 + 10, which stays between 10 and 59, so it always has two digits
    // without padding; for example, minute 5 gives seconds 15.
    for (int minute = 0; minute < 60; ++minute) {
        files.append(QStringLiteral("IMG_20231026_14%1%2.jpg")
                         .arg(minute, 2, 10, QLatin1Char('0'))
                         .arg(minute % 50 + 10));
        // These names carry a fixed three-digit tail after the seconds, so nine digits follow the
        // last underscore.
        files.append(
            QStringLiteral("PXL_20231027_09%1%2").arg(minute, 2, 10, QLatin1Char('0')).arg(minute % 50 + 10)
            + QStringLiteral("123.jpg"));
        // Here the name starts with digits and has no letter prefix.
        files.append(
            QStringLiteral("20231028_16%1%2.jpg").arg(minute, 2, 10, QLatin1Char('0')).arg(minute % 50 + 10));
    }
    return files + QStringList { "Screenshot_20231026-142233.png", "IMG_20231026_142233_BURST001.jpg" };
}

// An editor's export beside the originals: edits, copies and versions carry a suffix.
inline QStringList export4400()
{
    // 61 CR2 originals, 4400 through 4460, plus six derived files whose names carry a suffix after
    // the number. No original has a JPEG, so a .jpg name of an original can only land on its CR2.
    return numbered(QStringLiteral("IMG_%1.CR2"), 4400, 4460)
        + QStringList { "IMG_4410-Edit.jpg", "IMG_4412-Edit.jpg", "IMG_4412-Edit-2.jpg", "IMG_4415 (1).jpg",
              "IMG_4441-HDR.tif", "IMG_4450-Pano.tif" };
}

// A job application's documents, numbered, with drafts beside them.
inline QStringList application()
{
    // Each title appears both numbered and in a draft or older file, such as CV inside CV
    // 2019.pdf; the title row expects only the numbered files.
    return { "01. Cover letter.docx", "02. CV.pdf", "03. Portfolio.pdf", "04. References.docx",
        "Cover letter (draft).docx", "CV 2019.pdf", "Portfolio notes.txt", "Scan 1.pdf", "Scan 2.pdf" };
}

// A second camera's card: DSC_0001 to DSC_0400.
inline QStringList card()
{
    // Upper-case JPG extensions, unlike shoot, plus an NEF twin of frame 12 and one name that
    // shoot also holds.
    return numbered(QStringLiteral("DSC_%1.JPG"), 1, 400) + QStringList { "DSC_0012.NEF", "Beach 2.jpg" };
}

// Built on the first call and kept for the rest of the program. The data-driven test reads it once
// to name its rows and again inside each row, so the indices stay stable.
inline const QList<Case> &cases()
{
    // Each row gives kind, folder, pasted text, meant files and, when one is needed, the click.
    // Where a row's meant list is longer than its pasted names, a bare number or a range reaches
    // more than one camera. For example, 0042-0050 expects IMG_0042 to IMG_0050 plus DSC_0045. A
    // range written with the IMG_ prefix on both ends, by contrast, stays within that prefix and
    // leaves DSC_0045 out.
    static const QList<Case> all {
        { "word processor's numbered list", shoot(), "1.\tIMG_0012.jpg\n2.\tIMG_0040.jpg\n3.\tIMG_0101.jpg\n",
            { "IMG_0012.jpg", "IMG_0040.jpg", "IMG_0101.jpg" } },
        { "names without extensions", shoot(), "IMG_0012\nIMG_0040\nIMG_1\n",
            { "IMG_0012.jpg", "IMG_0012.CR2", "IMG_0040.jpg", "IMG_0001.jpg" } },
        { "a raw file named, its JPEG left", shoot(), "IMG_0012.CR2\nIMG_0013.jpg",
            { "IMG_0012.CR2", "IMG_0013.jpg" } },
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
            { "IMG_0012.jpg", "IMG_0040.jpg", "My Photo.jpg" }, Click::FindText },
        { "ls -l rows", shoot(),
            "total 2340\n-rw-r--r-- 1 ana ana 1201334 May  1 12:00 IMG_0012.jpg\n"
            "-rw-r--r-- 1 ana ana  998211 May  1 12:01 My Photo.jpg\n",
            { "IMG_0012.jpg", "My Photo.jpg" }, Click::UseSuggestions },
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
        { "names joined by a slash", shoot(), "IMG_0040 / IMG_0101\nIMG_0012.jpg",
            { "IMG_0040.jpg", "IMG_0101.jpg", "IMG_0012.jpg" }, Click::UseSuggestions },
        // Frame 45 of the other camera is frame 45 too.
        { "a range of frames", shoot(), "0042-0050",
            numbered(QStringLiteral("IMG_%1.jpg"), 42, 50) + QStringList { "DSC_0045.jpg" },
            Click::FindText },
        { "a range of names with an en dash", shoot(), "IMG_0042 \u2013 IMG_0046\nIMG_0101",
            numbered(QStringLiteral("IMG_%1.jpg"), 42, 46) + QStringList { "IMG_0101.jpg" },
            Click::UseSuggestions },
        { "a range in words", shoot(), "42 to 46",
            numbered(QStringLiteral("IMG_%1.jpg"), 42, 46) + QStringList { "DSC_0045.jpg" },
            Click::FindText },
        { "bare frame numbers", shoot(), "45\n46\n", { "IMG_0045.jpg", "DSC_0045.jpg", "IMG_0046.jpg" } },
        { "a short name among longer ones", { "report.pdf", "report final.pdf", "report 2.pdf", "notes.pdf" },
            "report.pdf\nnotes.pdf", { "report.pdf", "notes.pdf" } },
        { "a request in Indonesian prose", card(), "tolong pilih foto nomor 12, 15 dan 20 ya kak, makasih",
            { "DSC_0012.JPG", "DSC_0012.NEF", "DSC_0015.JPG", "DSC_0020.JPG" }, Click::UseSuggestions },
        { "notes with short numbers", card(),
            "\u2022 foto 7\n\u2022 foto 9 (crop)\n\u2022 yang 210 sampai 213 juga",
            { "DSC_0007.JPG", "DSC_0009.JPG", "DSC_0210.JPG", "DSC_0211.JPG", "DSC_0212.JPG",
                "DSC_0213.JPG" },
            Click::UseSuggestions },
        { "a chat's export", export4400(),
            "26/10/23, 14:02 - Ana: yang IMG_4410 sama IMG_4415 ya\n26/10/23, 14:03 - Ana: 4420 juga\n"
            "26/10/23, 14:03 - Ana: makasih kak \U0001F64F",
            { "IMG_4410.CR2", "IMG_4415.CR2", "IMG_4420.CR2" }, Click::UseSuggestions },
        { "a chat's emoji bullets", card(),
            "\u2B50\uFE0F DSC_0027\n\u2764\uFE0FDSC_0031.JPG\n1\uFE0F\u20E3 DSC_0040\n\u2705DSC_0100",
            { "DSC_0027.JPG", "DSC_0031.JPG", "DSC_0040.JPG", "DSC_0100.JPG" } },
        { "a phone's dated names", cameraRoll(),
            "IMG_20231026_140515.jpg\nPXL_20231027_090111123\n20231028_165919",
            { "IMG_20231026_140515.jpg", "PXL_20231027_090111123.jpg", "20231028_165919.jpg" } },
        { "dated names' frames in prose", cameraRoll(), "the one at 140515 and 165919 please",
            { "IMG_20231026_140515.jpg", "20231028_165919.jpg" }, Click::FindText },
        { "numbered documents by title", application(), "Cover letter\nCV\nPortfolio",
            { "01. Cover letter.docx", "02. CV.pdf", "03. Portfolio.pdf" } },
        { "an export's edits named as the originals", export4400(),
            "IMG_4412.jpg, IMG_4441.jpg, IMG_4450.jpg", { "IMG_4412.CR2", "IMG_4441.CR2", "IMG_4450.CR2" } },
        { "edits asked for by their originals' numbers", export4400(),
            "IMG_4410-Edit\nIMG_4412-Edit-2\nIMG_4415 (1)",
            { "IMG_4410-Edit.jpg", "IMG_4412-Edit-2.jpg", "IMG_4415 (1).jpg" } },
        { "a spreadsheet's column", card(), "File\nDSC_0012\nDSC_0040\nDSC_0101\n",
            { "DSC_0012.JPG", "DSC_0012.NEF", "DSC_0040.JPG", "DSC_0101.JPG" } },
        { "a spreadsheet's rows", card(),
            "No\tFile\tNote\n1\tDSC_0012\tcrop\n2\tDSC_0040\twarmer\n3\tDSC_0101\t\n",
            { "DSC_0012.JPG", "DSC_0012.NEF", "DSC_0040.JPG", "DSC_0101.JPG" } },
    };
    return all;
}

} // namespace RealLists

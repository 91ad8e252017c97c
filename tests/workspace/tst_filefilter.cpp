/*
 * Checks the name-matching layer: splitting a path into name and lower-cased extension, filtering
 * a catalogued folder by kind, format, typed query and pasted names under each NameMatch mode,
 * reporting pasted names that match nothing, listing the extensions of each kind, and writing byte
 * sizes as text. Most checks come in pairs, a _data slot that builds named rows and a slot that
 * fetches each row's columns. FileCatalog results are compared both with fixed expectations and
 * with the Direct functions, on hand-made, random and very large folders, so the catalogued and
 * file-by-file answers must agree.
 */
#include "directdefinitions.h"
#include "filefilter.h"
#include "filekinds.h"
#include "sizetext.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Rapiko;

namespace {
// The folder order is what filtered results keep: every expected list below follows it, so
// Zebra.jpg comes after report.pdf and Budget.XLSX even though those are not photos. It mixes case
// variants, a name with no dot, a leading-dot file, a trailing dot and Greek capital sigma names.
const QStringList folder {
    "/d/archive.zip",
    "/d/movie.mp4",
    "/d/README",
    "/d/IMG_0001.JPG",
    "/d/.DS_Store",
    "/d/notes.",
    "/d/holiday.jpg",
    "/d/MyHoliday2.png",
    "/d/my_holiday.jpg",
    "/d/img001.jpg",
    "/d/IMG_001 copy.jpg",
    "/d/IMG_0015.jpg",
    "/d/report.pdf",
    "/d/Budget.XLSX",
    "/d/Zebra.jpg",
    "/d/\u0391\u03A3.jpg",
    "/d/\u03A3.jpg",
};

// Builds a Photos filter over all file types with an optional query and pasted names, leaving the
// match mode at FileFilter's default.
FileFilter photos(const QString &query = {}, const QStringList &names = {})
{
    return FileFilter { FileKind::Photos, allFileTypes.toString(), query, names };
}
} // namespace

class FileFilterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a path, the name expected after the last slash or backslash, and the
    // lower-cased text after the last dot. The extension is empty when there is no dot, when the
    // only dot leads the name, and when the name ends in a dot.
    void namesAndExtensions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::newRow("plain") << "/a/b/IMG_0001.JPG"
                               << "IMG_0001.JPG"
                               << "jpg";
        QTest::newRow("backslash splits too") << "/a/x\\y.png"
                                              << "y.png"
                                              << "png";
        QTest::newRow("no dot") << "/a/README"
                                << "README"
                                << "";
        QTest::newRow("only leading dot") << "/a/.DS_Store"
                                          << ".DS_Store"
                                          << "";
        QTest::newRow("trailing dot") << "/a/notes."
                                      << "notes."
                                      << "";
        QTest::newRow("two dots") << "/a/archive.tar.gz"
                                  << "archive.tar.gz"
                                  << "gz";
        QTest::newRow("dot file with extension") << "/a/.x.PDF"
                                                 << ".x.PDF"
                                                 << "pdf";
        // U+212A, the Kelvin sign, lower-cases to ASCII k, so the extension compares equal to
        // "key".
        QTest::newRow("Kelvin sign lowers to k") << "/a/deck.\u212AEY"
                                                 << "deck.\u212AEY"
                                                 << "key";
    }
    void namesAndExtensions()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QCOMPARE(fileName(path), name);
        QCOMPARE(fileExtension(path), extension);
    }

    // Each row pairs a filter with the exact list of paths it must show, in folder order.
    void filtering_data()
    {
        QTest::addColumn<FileFilter>("filter");
        QTest::addColumn<QStringList>("shown");
        const QString all = allFileTypes.toString();
        // The photo paths are split around report.pdf and Budget.XLSX so the All row can put the
        // documents back in their folder place. archive.zip, movie.mp4, README, .DS_Store and
        // notes. appear in no row, even for All.
        const QStringList photosBefore { "/d/IMG_0001.JPG", "/d/holiday.jpg", "/d/MyHoliday2.png",
            "/d/my_holiday.jpg", "/d/img001.jpg", "/d/IMG_001 copy.jpg", "/d/IMG_0015.jpg" };
        const QStringList photosAfter { "/d/Zebra.jpg", "/d/\u0391\u03A3.jpg", "/d/\u03A3.jpg" };
        QTest::newRow("photos") << photos() << photosBefore + photosAfter;
        QTest::newRow("all is photos and documents, not every file") << FileFilter { FileKind::All, all, {},
            {} } << photosBefore + QStringList { "/d/report.pdf", "/d/Budget.XLSX" } + photosAfter;
        QTest::newRow("format jpg") << FileFilter { FileKind::All, "jpg", {}, {} }
                                    << QStringList { "/d/IMG_0001.JPG", "/d/holiday.jpg", "/d/my_holiday.jpg",
                                           "/d/img001.jpg", "/d/IMG_001 copy.jpg", "/d/IMG_0015.jpg",
                                           "/d/Zebra.jpg", "/d/\u0391\u03A3.jpg", "/d/\u03A3.jpg" };
        // A format must belong to the chosen kind: jpg under Documents shows nothing rather than
        // falling back to every document.
        QTest::newRow("format of another kind")
            << FileFilter { FileKind::Documents, "jpg", {}, {} } << QStringList {};
        // " Holiday\t" is trimmed and lower-cased to "holiday" and found inside holiday,
        // MyHoliday2 and my_holiday. The next row shows that a space in the query does not stand
        // for the underscore in my_holiday.
        QTest::newRow("query trimmed and lower-cased") << photos(
            " Holiday\t") << QStringList { "/d/holiday.jpg", "/d/MyHoliday2.png", "/d/my_holiday.jpg" };
        QTest::newRow("query compared without normalising") << photos("my holiday") << QStringList {};
        QTest::newRow("query lower-cases Z") << photos("zebra") << QStringList { "/d/Zebra.jpg" };
        // Lower-cased, a query's last capital sigma is final (ς) while inside a name it is σ.
        QTest::newRow("final sigma of a query meets sigma in a name")
            << photos("\u0391\u03A3") << QStringList { "/d/\u0391\u03A3.jpg" };
        // A query of one capital sigma finds both Greek names.
        QTest::newRow("lone sigma") << photos("\u03A3")
                                    << QStringList { "/d/\u0391\u03A3.jpg", "/d/\u03A3.jpg" };
        // A typed final sigma followed by a dot reaches both Greek names, where σ stands right
        // before ".jpg".
        QTest::newRow("typed final sigma")
            << photos("\u03C2.") << QStringList { "/d/\u0391\u03A3.jpg", "/d/\u03A3.jpg" };
        // The query is matched against the file name only, so the folder part "d/" stops every
        // match.
        QTest::newRow("query with a slash") << photos("d/holiday") << QStringList {};
        // "jpgmy" would only appear by joining one name's extension to the next name, which never
        // happens.
        QTest::newRow("query never spans two names") << photos("jpgmy") << QStringList {};
        // With pasted names present the query "ignored" plays no part. "IMG-001" has the same key
        // as img001 and matches it whole, so the longer IMG_001 copy and IMG_0015 stay hidden.
        QTest::newRow("pasted name, its whole key first")
            << photos("ignored", { "IMG-001" }) << QStringList { "/d/img001.jpg" };
        // With Contains, every key that holds the pasted key is shown: img001, IMG_001 copy and
        // IMG_0015.
        QTest::newRow("pasted name contained in keys")
            << FileFilter { FileKind::Photos, all, {}, { "IMG-001" }, NameMatch::Contains }
            << QStringList { "/d/img001.jpg", "/d/IMG_001 copy.jpg", "/d/IMG_0015.jpg" };
        // "img001.JPG" matches a full name regardless of case. "report.png" has no full-name match
        // and falls back to its key, which finds report.pdf under All.
        QTest::newRow("pasted name's full name first") << FileFilter { FileKind::All, all, {},
            { "img001.JPG", "report.png" } } << QStringList { "/d/img001.jpg", "/d/report.pdf" };
        // Numbers compare by value: "img-1" meets IMG_0001 and img001, and "15" meets IMG_0015.
        QTest::newRow("pasted name's numbers by value") << photos(
            {}, { "img-1", "15" }) << QStringList { "/d/IMG_0001.JPG", "/d/img001.jpg", "/d/IMG_0015.jpg" };
        // With no whole match, a pasted name shows the names that contain it: holiday2 inside
        // MyHoliday2.
        QTest::newRow("pasted name contained when nothing is whole") << photos(
            {}, { "holiday2", "IMG_001 cop" }) << QStringList { "/d/MyHoliday2.png", "/d/IMG_001 copy.jpg" };
        QTest::newRow("names honour the format") << FileFilter { FileKind::Photos, "png", {}, { "holiday" },
            NameMatch::Contains } << QStringList { "/d/MyHoliday2.png" };
        // The best match for "holiday" is holiday.jpg, and the png format hides it. The search
        // does not drop down to the weaker png match, so nothing is shown.
        QTest::newRow("a name's best match hidden by the format")
            << FileFilter { FileKind::Photos, "png", {}, { "holiday" } } << QStringList {};
        QTest::newRow("names of another kind") << photos({}, { "report.pdf" }) << QStringList {};
    }
    // The same expectation must hold for the catalogue and for the file-by-file definition.
    void filtering()
    {
        QFETCH(FileFilter, filter);
        QFETCH(QStringList, shown);
        QCOMPARE(FileCatalog(folder).filtered(filter), shown);
        QCOMPARE(Direct::filtered(folder, filter), shown);
    }

    // missingSearchNames returns, in the given order, the names that match no file of the kind.
    // "IMG_00" is contained in photo keys, and "holiday" is found too.
    void missingNames()
    {
        const FileCatalog catalog(folder);
        const QStringList names { "report.pdf", "IMG_00", "holiday", "nothing", "Café" };
        QCOMPARE(catalog.missingSearchNames(FileKind::Photos, names),
            (QStringList { "report.pdf", "nothing", "Café" }));
        QCOMPARE(catalog.missingSearchNames(FileKind::Documents, names),
            (QStringList { "IMG_00", "holiday", "nothing", "Café" }));
        QVERIFY(catalog.nameHasMatch(FileKind::All, u"budget"));
        // "34" occurs in img1234 only as the suffix of a suffix.
        QCOMPARE(FileCatalog({ "/d/IMG_1234.jpg" })
                     .missingSearchNames(FileKind::Photos, { "IMG_1234", "2345", "34", "9" }),
            (QStringList { "2345", "9" }));
        // "99" is found at the end of the digit run 1299.
        QVERIFY(FileCatalog({ "/d/IMG_1299.jpg" }).nameHasMatch(FileKind::Photos, u"99"));
        QVERIFY(!catalog.nameHasMatch(FileKind::All, u"__.jpg")); // an empty key never matches
        QVERIFY(catalog.nameHasMatch(FileKind::All, u"\u03C3")); // other scripts keep their letters

        // Whole keys; a number as a whole run of digits, leading zeros aside.
        const FileCatalog frames({ "/d/IMG_0045.jpg", "/d/IMG_1045.jpg", "/d/DSC_45.NEF", "/d/45.pdf" });
        // In Exact mode "45" meets IMG_0045 by value and DSC_45, but not IMG_1045, whose run 1045
        // is a different number. "img1045" meets IMG_1045 whole, and 45.pdf is no photo.
        const FileFilter exact { FileKind::Photos, allFileTypes.toString(), {}, { "45", "img1045" },
            NameMatch::Exact };
        QCOMPARE(
            frames.filtered(exact), (QStringList { "/d/IMG_0045.jpg", "/d/IMG_1045.jpg", "/d/DSC_45.NEF" }));
        // "0045" equals 45 by value and "dsc_45" matches a whole key. "IMG_104" is only part of a
        // key and "4" is no whole run, so both are missing.
        QCOMPARE(frames.missingSearchNames(
                     FileKind::Photos, { "0045", "IMG_104", "dsc_45", "4" }, NameMatch::Exact),
            (QStringList { "IMG_104", "4" }));
        // Under Documents "045" meets 45.pdf by value, while IMG_0045 names only a photo.
        QCOMPARE(frames.missingSearchNames(FileKind::Documents, { "045", "IMG_0045" }, NameMatch::Exact),
            (QStringList { "IMG_0045" }));
        // With an empty catalogue every name is missing.
        QCOMPARE(FileCatalog().missingSearchNames(FileKind::All, { "a" }), QStringList { "a" });

        // Digit runs as written: "_" ends one, so a dated name holds its frame number whole.
        const FileCatalog dated({ "/d/240512_00123.jpg", "/d/240512_00124.jpg" });
        // "00123" meets the run after the underscore in 240512_00123, not the 00124 frame. "x"
        // matches nothing.
        const FileFilter frame { FileKind::Photos, allFileTypes.toString(), {}, { "00123", "x" },
            NameMatch::Exact };
        QCOMPARE(dated.filtered(frame), QStringList { "/d/240512_00123.jpg" });
        QCOMPARE(
            dated.missingSearchNames(FileKind::Photos, frame.names, NameMatch::Exact), QStringList { "x" });
    }

    // Keys computed once per list and many names matched at once must give what the
    // file-by-file definition gives.
    void randomFoldersEqualTheDirectDefinition()
    {
        // A fixed seed makes a failing round reproduce.
        QRandomGenerator random(42);
        const QStringList stems { "IMG_", "img", "DSC", "holiday", "Holiday ", "report", "a", "b1", "x-y",
            "\u0130", "\u03A3", "\u03C3", "\u03C2", "caf\u00E9", " ", ".", "(1)", "copy", "Zz", "9", "0045",
            "45", "\u5199", "\uFF29" };
        const QStringList extensions { ".jpg", ".JPG", ".png", ".pdf", ".Xlsx", ".zip", "", ".", ".tar.gz",
            ".\u212Aey", ".DNG", ".docx" };
        const QList<FileKind> kinds { FileKind::Photos, FileKind::Documents, FileKind::All };
        const QStringList types { "all", "all", "jpg", "pdf", "png", "zip", "dng" };
        // Each random name is one to three stems, a number below 200 one time in three, and one of
        // the extensions, which include none and a lone dot.
        auto name = [&] {
            QString text;
            for (int i = random.bounded(1, 4); i > 0; --i)
                text += stems[random.bounded(stems.size())];
            if (random.bounded(3) == 0)
                text += QString::number(random.bounded(200));
            return text + extensions[random.bounded(extensions.size())];
        };
        // Each round has 0 to 39 files and 0 to 4 pasted names, a quarter of them upper-cased.
        // Half of the filters also carry a query of 1 to 5 leading characters of another random
        // name.
        for (int round = 0; round < 2000; ++round) {
            QStringList files;
            for (int i = random.bounded(0, 40); i > 0; --i)
                files.append(QStringLiteral("/src/") + name());
            const FileCatalog catalog(files);
            QStringList names;
            for (int i = random.bounded(0, 5); i > 0; --i)
                names.append(random.bounded(4) == 0 ? name().toUpper() : name());
            const FileFilter filter { kinds[random.bounded(kinds.size())],
                types[random.bounded(types.size())],
                random.bounded(2) ? name().left(random.bounded(1, 6)) : QString(), names };
            // The same filter is checked under each of the three match modes, for both filtering
            // and missing names.
            for (const NameMatch match : { NameMatch::Best, NameMatch::Contains, NameMatch::Exact }) {
                FileFilter matched = filter;
                matched.match = match;
                QCOMPARE(catalog.filtered(matched), Direct::filtered(files, matched));
                QCOMPARE(catalog.missingSearchNames(filter.kind, names, match),
                    Direct::missingSearchNames(files, filter.kind, names, match));
            }
        }
    }

    // A large list is catalogued in stretches on several threads; the joins must not shift a file.
    void largeFolderEqualsTheDirectDefinition()
    {
        // Every seventh file is a PDF whose name has an accented letter, a capital sigma and a
        // space. The rest are JPG photos, so both kinds spread across the whole list.
        QStringList files;
        for (int i = 0; i < 40000; ++i) {
            files.append(i % 7 == 0 ? QStringLiteral("/src/Caf\u00E9 \u03A3%1.PDF").arg(i)
                                    : QStringLiteral("/src/IMG_%1.jpg").arg(i));
        }
        const FileCatalog catalog(files);
        const QStringList names { "IMG_39999", "caf\u00E9 \u03C3 35000.pdf", "IMG_1", "nothing.jpg" };
        const QList<FileFilter> filters { { FileKind::All, "all", "9999", {} },
            { FileKind::All, "all", "\u00E9 \u03C3", {} }, { FileKind::Documents, "pdf", "", {} },
            { FileKind::All, "all", "", names }, { FileKind::Photos, "jpg", "", names } };
        for (const FileFilter &filter : filters) {
            QCOMPARE(catalog.filtered(filter), Direct::filtered(files, filter));
            QCOMPARE(catalog.missingSearchNames(filter.kind, names),
                Direct::missingSearchNames(files, filter.kind, names));
        }
    }

    // The extensions of Documents and Photos must equal the Direct lists. All has 41, sorted,
    // starting with digits before letters.
    void availableExtensions()
    {
        QCOMPARE(Rapiko::availableExtensions(FileKind::Documents), Direct::documentExtensions());
        QCOMPARE(Rapiko::availableExtensions(FileKind::Photos), Direct::photoExtensions());
        const QStringList all = Rapiko::availableExtensions(FileKind::All);
        QCOMPARE(all.size(), 41);
        QCOMPARE(all.first(8), (QStringList { "3fr", "ari", "arw", "avif", "bmp", "cr2", "cr3", "csv" }));
    }

    // Sizes use 1024 steps and one decimal rounded half up: 1280/1024 = 1.25 gives 1.3, and 1279
    // gives 1.2. 1048575/1024 = 1023.999 reads 1024.0 KB, so the unit is picked before rounding.
    // GB is the last unit, so 5 TiB reads 5120.0 GB.
    void sizes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("below a KB") << qint64(1023) << "1023 B";
        QTest::newRow("one KB") << qint64(1024) << "1.0 KB";
        QTest::newRow("exact half rounds up") << qint64(1280) << "1.3 KB";
        QTest::newRow("just below half") << qint64(1279) << "1.2 KB";
        QTest::newRow("largest KB") << qint64(1048575) << "1024.0 KB";
        QTest::newRow("one MB") << qint64(1048576) << "1.0 MB";
        QTest::newRow("one GB") << qint64(1073741824) << "1.0 GB";
        QTest::newRow("no unit above GB") << qint64(5) * 1099511627776 << "5120.0 GB";
        QTest::newRow("largest size") << std::numeric_limits<qint64>::max() << "8589934592.0 GB";
    }
    // Compares formatSize's text for each row's byte count.
    void sizes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatSize(bytes), text);
    }
};

// The checks call plain functions only, so no application object is created.
QTEST_APPLESS_MAIN(FileFilterTest)
#include "tst_filefilter.moc"

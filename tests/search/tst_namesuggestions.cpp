/*
 * Tests suggestNames, which reads pasted text against a folder's file names and returns the names
 * to offer: the full name when the text wrote an extension, otherwise the name without it.
 * Data-driven rows cover prose, shell quoting, file URIs, ls output, ranges and bare numbers.
 * Further slots cover the ls total line, dated names whose trailing digits act as frame numbers,
 * short numbers that count only within a numbered sequence, a prebuilt FolderNames narrowed by
 * group, the cap on a range, and hostile input.
 */
#include "namesuggestions.h"

#include <QTest>

using namespace Rapiko;

namespace {
// The numbers here collide on purpose: frame 43 exists as both a JPEG and a CR2, frame 45 only as
// a DSC NEF, Beach 2 carries the number 2, and 1045 ends in 45. The rows pin which of these each
// kind of number reaches.
const QStringList folder { "IMG_0001.jpg", "IMG_0042.jpg", "IMG_0043.CR2", "IMG_0043.jpg", "IMG_0050.jpg",
    "IMG_1045.jpg", "DSC_0045.NEF", "My Photo.jpg", "Beach 2.jpg", "\u5199\u771F.png", "report final.pdf" };
}

class NameSuggestionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A name written with its extension suggests that file; one without, the name that finds each format.
    void suggestions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("prose") << "Could you send IMG_0042 and IMG_0050? Thanks!"
                               << QStringList { "IMG_0042", "IMG_0050" };
        QTest::newRow("a name of several words in prose")
            << "the one called My Photo.jpg please" << QStringList { "My Photo.jpg" };
        // Three spellings reduce to one key, so one name comes out, and it is the extensionless
        // name even though the second spelling carries .jpg.
        QTest::newRow("one name per key, the first file's")
            << "IMG_0043 IMG_0043.jpg img-0043" << QStringList { "IMG_0043" };
        QTest::newRow("shell quotes and escapes")
            << "'/a/My Photo.jpg' /b/Beach\\ 2.jpg \"\u5199\u771F.png\""
            << QStringList { "My Photo.jpg", "Beach 2.jpg", "\u5199\u771F.png" };
        QTest::newRow("an apostrophe inside a word opens nothing")
            << "Ana's IMG_0001 and Jo's IMG_0042" << QStringList { "IMG_0001", "IMG_0042" };
        QTest::newRow("file URI") << "file:///home/ana/My%20Photo.jpg" << QStringList { "My Photo.jpg" };
        // The total line and the target after the arrow are ignored; only each row's name column
        // is kept, with its extension.
        QTest::newRow("ls -l rows, a link's target aside")
            << "total 12\n-rw-r--r--  1 ana ana 1201334 May  1 12:00 My Photo.jpg\n"
               "lrwxrwxrwx 1 ana ana 12 May  1 12:00 IMG_0001.jpg -> /x/IMG_0050.jpg"
            << QStringList { "My Photo.jpg", "IMG_0001.jpg" };
        // A hyphen between two numbers reads as a range. 0042-0045 gives frames 42, 43 and 45,
        // where 45 exists only as the DSC file, and 44 is absent because no file holds it.
        QTest::newRow("a range in one word")
            << "0042-0045" << QStringList { "IMG_0042", "IMG_0043", "DSC_0045" };
        // With the prefix written, the range reaches only names with that prefix, so DSC_0045
        // stays out.
        QTest::newRow("a range of names keeps their prefix")
            << "IMG_0042 \u2013 IMG_0050" << QStringList { "IMG_0042", "IMG_0043", "IMG_0050" };
        // The range covers frames 1 through 42, so Beach 2 joins for its number 2, and the names
        // come out in number order.
        QTest::newRow("a range in words") << "1 to 42" << QStringList { "IMG_0001", "Beach 2", "IMG_0042" };
        // A start above the end gives no range and no names.
        QTest::newRow("a range backwards is none") << "0050-0042" << QStringList {};
        // Space-separated bare numbers count as frames, yet 45 takes only DSC_0045 and not
        // IMG_1045.
        QTest::newRow("bare numbers in a list of numbers")
            << "45 1" << QStringList { "DSC_0045", "IMG_0001" };
        // Inside prose a one-digit number is not taken as a frame, while a four-digit one still
        // is.
        QTest::newRow("short numbers in prose are not frames")
            << "send 2 of them, and 0042" << QStringList { "IMG_0042" };
        QTest::newRow("nothing of the folder") << "Hi, thanks a lot!" << QStringList {};
        QTest::newRow("empty") << "" << QStringList {};
    }
    void suggestions()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        // Here the folder is passed as a plain list of names.
        QCOMPARE(suggestNames(text, folder), names);
    }

    void longListingTotals()
    {
        // Accepted: lower-case total, optional leading white space, then white space and one size,
        // written as digits, a decimal or a number with a unit letter. Anything after the size, a
        // missing size, a bare unit, a doubled dot, a capital T or a prefix such as sub is
        // rejected.
        for (const char *total : { "total 12", "total 0", "  total 1.2M", "total 980K", "total\t4" })
            QVERIFY2(isLongListingTotal(QString::fromLatin1(total)), total);
        for (const char *other :
            { "total", "total 12 photos", "totals 12", "total M", "total 1..2", "Total 12", "subtotal 12" })
            QVERIFY2(!isLongListingTotal(QString::fromLatin1(other)), other);
    }

    // The frame number of a dated name is a number of its own.
    void framesOfDatedNames()
    {
        // The digits after the last underscore form the frame: 142233 finds the IMG name and
        // 142233123 the PXL name. 00123 keeps its leading zeros, so it finds 240512_00123 and not
        // 00124.
        const QStringList dated { "IMG_20231026_142233.jpg", "PXL_20231026_142233123.jpg",
            "20231026_142240.jpg", "240512_00123.jpg", "240512_00124.jpg" };
        QCOMPARE(suggestNames(u"the one at 142233 and 142233123 please, and 00123", dated),
            (QStringList { "IMG_20231026_142233", "PXL_20231026_142233123", "240512_00123" }));
        // A range between two such frames yields only the frames present, here 142233 and 142240.
        QCOMPARE(suggestNames(u"142233-142240", dated),
            (QStringList { "IMG_20231026_142233", "20231026_142240" }));
    }

    // Short numbers inside prose and notes are frames of a numbered sequence that holds them, and
    // nothing otherwise.
    void shortNumbersOfASequence_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The sequence holds DSC frames 1 to 30 and IMG frames 4405 to 4420. Beach 2 and report 12
        // hold numbers too, but the sequence wins in every row.
        QStringList sequence { "Beach 2.jpg", "report 12.pdf" };
        for (int i = 1; i <= 30; ++i)
            sequence.append(QStringLiteral("DSC_%1.JPG").arg(i, 4, 10, QLatin1Char('0')));
        for (int i = 4405; i <= 4420; ++i)
            sequence.append(QStringLiteral("IMG_%1.jpg").arg(i));
        QTest::newRow("prose") << sequence << "tolong pilih foto nomor 12, 15 dan 20"
                               << QStringList { "DSC_0012", "DSC_0015", "DSC_0020" };
        QTest::newRow("a note") << sequence << "• foto 7" << QStringList { "DSC_0007" };
        QTest::newRow("a range in words")
            << sequence << "yang 4410 sampai 4412 juga" << QStringList { "IMG_4410", "IMG_4411", "IMG_4412" };
        // 31 lies past the DSC sequence, so nothing is offered.
        QTest::newRow("not held") << sequence << "foto nomor 31" << QStringList {};
        const QStringList loose { "Beach 2.jpg", "report 12.pdf", "notes 15.pdf", "IMG_0012.jpg" };
        // Without a numbered sequence the same prose gives nothing, even though report 12, notes
        // 15 and IMG_0012 hold those numbers.
        QTest::newRow("no sequence") << loose << "tolong pilih foto nomor 12, 15 dan 2" << QStringList {};
    }
    void shortNumbersOfASequence()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(suggestNames(text, files), names);
    }

    void groupsNarrowTheFiles()
    {
        // Three paths, the string x1x1x2 cut at offsets 2, 4 and 6 into one key per file, and
        // group 1 for the first file and group 2 for the two PDFs.
        const FolderNames names(
            { "/a/x1.jpg", "/a/x1.pdf", "/a/x2.pdf" }, "x1x1x2", { 2, 4, 6 }, { 1, 2, 2 });
        // With group 2 only the PDFs count, so both names come out. With group 1 only x1.jpg
        // counts, so x2 finds nothing and x1.pdf is offered as x1.
        QCOMPARE(suggestNames(u"x2 x1.pdf", names, 2), (QStringList { "x2", "x1.pdf" }));
        QCOMPARE(suggestNames(u"x2 x1.pdf", names, 1), (QStringList { "x1" }));
    }

    void aRangeGivesAtMostItsLimit()
    {
        QStringList files;
        for (int i = 0; i < 3000; ++i)
            files.append(QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        // 3000 files from IMG_00000 to IMG_02999 and a range up to 99999. The result stops at
        // rangeLimit names taken from the low end, and ending at IMG_00999 means the cap is 1000
        // names.
        const QStringList names = suggestNames(u"IMG_00000 - IMG_99999", files);
        QCOMPARE(names.size(), rangeLimit);
        QCOMPARE(names.last(), QStringLiteral("IMG_00999"));
    }

    // Junk a paste can hold: words far longer than names, numbers beyond what a value holds.
    void hostileText()
    {
        // 30000 "1-" pairs form one word far longer than any name; it must give nothing, as must
        // long runs of quotes or backslashes.
        QString dashes;
        for (int i = 0; i < 30000; ++i)
            dashes += QStringLiteral("1-");
        QVERIFY(suggestNames(dashes, folder).isEmpty());
        QVERIFY(suggestNames(QString(200000, u'\''), folder).isEmpty());
        QVERIFY(suggestNames(QString(100000, u'\\'), folder).isEmpty());
        // The expected list is every numbered name in the folder in number order, as a range from
        // 1 to the 18-digit number gives; the 23-digit numbers must not break the call.
        QCOMPARE(suggestNames(
                     QStringLiteral("99999999999999999999999-99999999999999999999999 1-999999999999999999"),
                     folder),
            (QStringList {
                "IMG_0001", "Beach 2", "IMG_0042", "IMG_0043", "DSC_0045", "IMG_0050", "IMG_1045" }));
    }
};

QTEST_APPLESS_MAIN(NameSuggestionsTest)
#include "tst_namesuggestions.moc"

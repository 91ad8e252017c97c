/*
 * Pins the reader that turns pasted text into file names and search keys. normalizeSearchName
 * reduces a name to its key, detectFileNames splits a paste into names given a set of extensions,
 * and numberRuns finds the digit runs of a key. Each of the first two must agree with its Direct
 * counterpart on fixed rows and on random pastes. The character tests of Patterns and Text are
 * compared with regular expressions over every 16-bit code unit. Size tests with many short names
 * and ten megabytes of hostile text come last.
 */
#include "directdefinitions.h"
#include "ecmatext.h"
#include "searchnames.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Rapiko;

namespace {
// A line of several words splits at white space into names when its words, apart from list markers
// and emoji, end in these extensions, as in a.jpg b.png c.jpg. When one word does not, as with
// and, a dotless i or a Kelvin sign, the line stays one name.
const QSet<QString> pictures { QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
    QStringLiteral("gif") };
}

class SearchNamesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        // A key drops the directory and last extension, lowers the case, folds compatibility
        // forms, and removes Latin accents, punctuation, spaces and invisible characters; marks
        // that belong to letters of other scripts stay.
        QTest::newRow("upper case and punctuation") << "IMG_0001.JPG"
                                                    << "img0001";
        QTest::newRow("spaces and brackets") << "My Photo (1).jpeg"
                                             << "myphoto1";
        QTest::newRow("unix path") << "/Users/ana/Pictures/IMG_0001.JPG"
                                   << "img0001";
        QTest::newRow("windows path") << "C:\\Photos\\IMG_0001.JPG"
                                      << "img0001";
        // Only the final extension goes, so tar stays in the key.
        QTest::newRow("only the last extension goes") << "archive.tar.gz"
                                                      << "archivetar";
        // A leading dot does not start an extension, so .profile keys to profile rather than to
        // nothing.
        QTest::newRow("leading dot keeps its stem") << ".profile"
                                                    << "profile";
        QTest::newRow("trailing dot") << "notes."
                                      << "notes";
        QTest::newRow("accents go, the letter stays") << "Café.jpg"
                                                      << "cafe";
        QTest::newRow("other scripts keep their letters") << "写真_東京.jpg"
                                                          << "写真東京";
        QTest::newRow("Cyrillic lowers") << "Фото_01.JPG"
                                         << "фото01";
        // Capital sigma lowers to the medial form even at the end of a word.
        QTest::newRow("Greek final sigma as medial") << "ΟΔΟΣ.jpg"
                                                     << "οδοσ";
        QTest::newRow("Thai keeps its marks") << "ภาพถ่าย 1.jpg"
                                              << "ภาพถ่าย1";
        QTest::newRow("Arabic") << "صورة_٣.png"
                                << "صورة٣";
        QTest::newRow("Hangul stays composed") << "사진 01.jpg"
                                               << "사진01";
        QTest::newRow("kana keeps its voicing mark") << "がくせい.jpg"
                                                     << "がくせい";
        QTest::newRow("fullwidth forms") << "ＩＭＧ_０012"
                                         << "img0012";
        QTest::newRow("ligature decomposes") << "ﬁle.pdf"
                                             << "file";
        QTest::newRow("decomposed accent") << "Cafe\u0301.jpg"
                                           << "cafe";
        // Trimming comes first, so spaces around .profile do not change its key.
        QTest::newRow("trimmed before the dot test") << "  .profile  "
                                                     << "profile";
        // A trailing separator leaves an empty last segment, so the key is empty.
        QTest::newRow("trailing separator") << "photos/"
                                            << "";
        // A slash with spaces on both sides is not a directory separator, so both names stay in
        // the key.
        QTest::newRow("a slash between spaces is no path") << "IMG_1 / IMG_2.jpg"
                                                           << "img1img2";
        QTest::newRow("capital Z lowers") << "Zebra.JPG"
                                          << "zebra";
        QTest::newRow("capital Z lowers beside other scripts") << "Z\u00C9BRA.jpg"
                                                               << "zebra";
        QTest::newRow("symbols of other scripts go") << "\u00A9 Jo\u2019s \U0001F600.jpg"
                                                     << "jos";
        // Lowering gives a plain i with no combining dot left over.
        QTest::newRow("dotted capital I lowers to i") << "\u0130stanbul.jpg"
                                                      << "istanbul";
        QTest::newRow("Kelvin sign lowers to k") << "\u212Aey.pdf"
                                                 << "key";
        // U+00A0 is trimmed as white space, leaving .x, whose leading dot keeps x as the stem.
        QTest::newRow("no-break space is trimmed") << "\u00A0.x\u00A0"
                                                   << "x";
        // U+0085 is not trimmed, so the dot is not leading and .x is an extension; U+0085 itself
        // is dropped, which leaves an empty key.
        QTest::newRow("next line is not white space") << "\u0085.x"
                                                      << "";
        QTest::newRow("emoji with its selector") << "\u2B50\uFE0F DSC_0027"
                                                 << "dsc0027";
        // Zero-width characters, the soft hyphen, variation selectors and the byte order mark are
        // all removed, even between letters and digits.
        QTest::newRow("invisible characters go")
            << "I\u200BM\u00ADG\u2060_\u200D0\u180B0\uFEFF01\U000E0100.jpg"
            << "img0001";
        QTest::newRow("invisible characters beside other scripts") << "\u5199\uFE0E\u771F\u200C.jpg"
                                                                   << "\u5199\u771F";
        QTest::newRow("only a dot") << "."
                                    << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void keys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        // The scanner and the Direct definition must give the same key.
        QCOMPARE(normalizeSearchName(name), key);
        QCOMPARE(Direct::normalizeSearchName(name), key);
    }

    void detection_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // A name whose key repeats an earlier one is dropped, and the first spelling is kept.
        QTest::newRow("same key dropped")
            << "IMG_0001.JPG\nIMG_0002.JPG\nimg_0001.jpg" << QStringList { "IMG_0001.JPG", "IMG_0002.JPG" };
        // a.jpg and a.png share the key a, since the extension is not part of it.
        QTest::newRow("extension is not part of the key") << "a.jpg\na.png" << QStringList { "a.jpg" };
        QTest::newRow("names split at spaces")
            << "a.jpg b.png c.jpg" << QStringList { "a.jpg", "b.png", "c.jpg" };
        QTest::newRow("a word keeps the line whole")
            << "a.jpg and b.jpg" << QStringList { "a.jpg and b.jpg" };
        QTest::newRow("numbered list on one line") << "1. a.jpg 2. b.jpg" << QStringList { "a.jpg", "b.jpg" };
        QTest::newRow("bullets") << "- a.jpg\n* b.jpg\n\u2022 c.jpg"
                                 << QStringList { "a.jpg", "b.jpg", "c.jpg" };
        QTest::newRow("name with spaces") << "holiday photo 1.jpg" << QStringList { "holiday photo 1.jpg" };
        QTest::newRow("quotes go, inner quotes stay")
            << "\"a.jpg\"\n\u201Cb.jpg\u201D\n\u2018c.jpg\u2019\n`d'e.jpg`"
            << QStringList { "a.jpg", "b.jpg", "c.jpg", "d'e.jpg" };
        // A number followed by a dot and more text is a file name, not a list marker.
        QTest::newRow("numbered file names keep their number")
            << "12.jpg\n0001.CR2\n2024.05.01.jpg\n1.5.jpg\n7.x"
            << QStringList { "12.jpg", "0001.CR2", "2024.05.01.jpg", "1.5.jpg", "7.x" };
        // A number and dot with nothing after them are only a marker, so these lines give nothing.
        QTest::newRow("a number and a full stop alone are a marker") << "12.\n 3. " << QStringList {};
        QTest::newRow("word processor's numbered list")
            << "1.\tIMG_0012.jpg\n2.\tIMG_0040.jpg\r\n10.\tDSC_7.NEF"
            << QStringList { "IMG_0012.jpg", "IMG_0040.jpg", "DSC_7.NEF" };
        QTest::newRow("number and full stop before a name")
            << "1. a.jpg\n2.holiday.jpg\n3.\u00A0b.png" << QStringList { "a.jpg", "holiday.jpg", "b.png" };
        QTest::newRow("number with parenthesis") << "3)x.jpg" << QStringList { "x.jpg" };
        QTest::newRow("bullet run without space")
            << "-notes.pdf\n--x.pdf\n*\u2022y.pdf" << QStringList { "notes.pdf", "x.pdf", "y.pdf" };
        // Only one leading marker is stripped, so the bullet after 1. stays in the name.
        QTest::newRow("only the first marker") << "1. - a.jpg" << QStringList { "- a.jpg" };
        QTest::newRow("single name of another kind") << "report.pdf" << QStringList { "report.pdf" };
        // Commas and semicolons cut names even without an extension on either side.
        QTest::newRow("comma and semicolon cut a name") << "a,b.jpg;c" << QStringList { "a", "b.jpg", "c" };
        QTest::newRow("both line ends")
            << "a.jpg\r\nb.jpg\nc.jpg\rd.jpg" << QStringList { "a.jpg", "b.jpg", "c.jpg", "d.jpg" };
        // Blank lines, white space and empty quotes give nothing, and the trailing comma only ends
        // a.jpg.
        QTest::newRow("nothing usable") << "\n   \n\"\"\n\u2019\u2018\na.jpg," << QStringList { "a.jpg" };
        QTest::newRow("full paths") << "/home/ana/IMG_1.JPG\nC:\\x\\\"IMG_2.jpg\""
                                    << QStringList { "IMG_1.JPG", "IMG_2.jpg" };
        QTest::newRow("quoted path") << "\"/a/b/c.jpg\"" << QStringList { "c.jpg" };
        QTest::newRow("extension in any case") << "A.JpG B.PNG" << QStringList { "A.JpG", "B.PNG" };
        QTest::newRow("dot and extension alone") << ".jpg x.jpg" << QStringList { ".jpg", "x.jpg" };
        // The dotless i does not match the i of gif, so b.gıf is not a picture name and the line
        // stays whole.
        QTest::newRow("dotless i is no i to the pattern")
            << "a.gif b.g\u0131f" << QStringList { "a.gif b.g\u0131f" };
        QTest::newRow("Kelvin sign is no k to the pattern")
            << "a.jpg b.\u212Apg" << QStringList { "a.jpg b.\u212Apg" };
        QTest::newRow("marker words only") << "- 1. 2)" << QStringList { "1. 2)" };
        QTest::newRow("tabs and no-break spaces")
            << "a.jpg\u00A0b.jpg\tc.jpg\u3000d.png" << QStringList { "a.jpg", "b.jpg", "c.jpg", "d.png" };
        // In the second line the unspaced slash still acts as a path separator, so only z.jpg
        // remains.
        QTest::newRow("a slash between spaces joins names")
            << "IMG_1.jpg / IMG_2.jpg\nx / y/z.jpg" << QStringList { "IMG_1.jpg / IMG_2.jpg", "z.jpg" };
        // file URIs are percent-decoded as UTF-8 and lose their host, query and fragment; an
        // upper-case scheme is accepted, and a marker before a URI is stripped.
        QTest::newRow("file URIs are decoded") << "file:///home/ana/My%20Photo.jpg\r\nFILE://host/x/"
                                                  "%E5%86%99%E7%9C%9F.png?x#y\n- file:///a/c.jpg"
                                               << QStringList { "My Photo.jpg", "写真.png", "c.jpg" };
        QTest::newRow("file URIs on one line")
            << "file:///a/x.jpg file:///a/y%20z.jpg" << QStringList { "x.jpg", "y z.jpg" };
        // Café.jpg and Cafe.png share the key cafe, so the later one is dropped.
        QTest::newRow("names in other scripts are kept")
            << "写真_東京.jpg\nФото.jpg\nCafé.jpg\nCafe.png"
            << QStringList { "写真_東京.jpg", "Фото.jpg", "Café.jpg" };
        QTest::newRow("emoji bullets")
            << "\u2B50\uFE0F DSC_0027\n\u2764\uFE0FIMG_1.jpg\n1\uFE0F\u20E3 a.jpg\n\U0001F449\U0001F3FD b.jpg"
            << QStringList { "DSC_0027", "IMG_1.jpg", "a.jpg", "b.jpg" };
        // The emoji bullet before the second IMG_1.jpg is stripped, which leaves a repeat that is
        // dropped.
        QTest::newRow("an emoji is no second name")
            << "IMG_1.jpg \u2764\uFE0FIMG_1.jpg" << QStringList { "IMG_1.jpg" };
        QTest::newRow("emoji between names")
            << "IMG_1.jpg \u2705 IMG_2.jpg" << QStringList { "IMG_1.jpg", "IMG_2.jpg" };
        QTest::newRow("invisible characters neither split nor start a name")
            << "\uFEFF\u200BIMG_1.jpg\nIMG\uFEFF_2.jpg x.jpg"
            << QStringList { "IMG_1.jpg", "IMG_2.jpg", "x.jpg" };
        // The comma cuts the date from the message. 26/10/23 and 2023/10/26 give nothing, while
        // 1/2/3/4.jpg reads as a path to 4.jpg and 12345/1/1 as a path to 1.
        QTest::newRow("a chat's dates are no paths")
            << "26/10/23, 14:02 - Ana: IMG_1.jpg\n2023/10/26\n1/2/3/4.jpg\n12345/1/1"
            << QStringList { "14:02 - Ana: IMG_1.jpg", "4.jpg", "1" };
        QTest::newRow("empty") << "" << QStringList {};
    }
    void detection()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(detectFileNames(text, pictures), names);
        QCOMPARE(Direct::detectFileNames(text, pictures), names);
    }

    void numberRunsAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("runs"); // start, length, ...
        // An underscore ends a run, so 00123 is a run of its own, starting at offset 6 with five
        // digits.
        QTest::newRow("underscore ends a run") << "240512_00123.jpg" << QList<int> { 0, 6, 6, 5 };
        QTest::newRow("phone's dated name") << "IMG_20231026_142233.jpg" << QList<int> { 3, 8, 11, 6 };
        // Offsets index the key, not the name: DSC0042a7-3.5 9.NEF keys to dsc0042a7359, so 0042
        // is the run at 3 of length 4. Each of 7, 3, 5 and 9 is a run of one, split where the name
        // had a letter, hyphen, full stop or space.
        QTest::newRow("letters, hyphens, full stops and spaces end runs")
            << "DSC0042a7-3.5 9.NEF" << QList<int> { 3, 4, 8, 1, 9, 1, 10, 1, 11, 1 };
        // The zero-width space is dropped from the key, so 12 and 34 join into one run of four.
        QTest::newRow("invisible characters end nothing") << "IMG_12\u200B34.jpg" << QList<int> { 3, 4 };
        // Offsets count UTF-8 bytes, so the first run starts at 3 because the character before it
        // takes three bytes.
        QTest::newRow("other scripts") << "\u5199_2024_05.jpg" << QList<int> { 3, 4, 7, 2 };
        // Fullwidth digits count after folding, at the same offsets as ASCII digits.
        QTest::newRow("fullwidth digits") << "\uFF29\uFF2D\uFF27_\uFF10\uFF1012" << QList<int> { 3, 4 };
        QTest::newRow("none") << "My Photo.jpg" << QList<int> {};
    }
    void numberRunsAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, runs);
        std::vector<KeyRun> found;
        // The key is passed as UTF-8 bytes, and runs are appended to found.
        numberRuns(name, normalizeSearchName(name).toStdString(), found);
        QList<int> flat;
        for (const KeyRun &run : found)
            flat << int(run.start) << int(run.length);
        QCOMPARE(flat, runs);
    }

    void emptyExtensionSetGivesNothing()
    {
        // With no extensions given, even lines of .jpg names give no name at all.
        QVERIFY(detectFileNames(QStringLiteral("a.jpg\nb.jpg"), {}).isEmpty());
    }

    void patternsAgreeWithTheirRegularExpressions()
    {
        const QRegularExpression ecmaSpace(Direct::ws());
        // Every code unit from 0 to 0xFFFF is tested alone against the two regular expressions.
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            const QString one { QChar(char16_t(c)) };
            QCOMPARE(Patterns::isSeparator(char16_t(c)), Direct::separators().match(one).hasMatch());
            QCOMPARE(Text::isEcmaWhitespace(char16_t(c)), ecmaSpace.match(one).hasMatch());
        }
        QVERIFY(Patterns::isListMarkerWord(u"12)"));
        QVERIFY(Patterns::isListMarkerWord(u"-*\u2022"));
        QVERIFY(!Patterns::isListMarkerWord(u"1.)"));
        QVERIFY(!Patterns::isListMarkerWord(u"\u0661.")); // Arabic-Indic digit is no \d
        // Two leading spaces, the three-character marker and two spaces after it give 7; 12x and
        // 12.jpg have no marker prefix.
        QCOMPARE(Patterns::listItemPrefixLength(u"  12.  x"), 7);
        QCOMPARE(Patterns::listItemPrefixLength(u"12x"), 0);
        QCOMPARE(Patterns::listItemPrefixLength(u"12.jpg"), 0);
        QCOMPARE(Patterns::listItemPrefixLength(u" 1.a.b"), 3);
    }

    // The scanner must equal the pattern-by-pattern definition on any text.
    void randomPastesEqualTheDirectDefinition()
    {
        // Each text draws 1 to 29 of these pieces with repetition. The pieces hit the rules:
        // extensions in both cases, markers, quotes, slashes, several kinds of white space,
        // invisible and combining characters, and URI pieces.
        QStringList atoms { "a", "IMG_0001", ".jpg", ".JPEG", ".png", ".pdf", " ", "  ", "\t", "\n", "\r\n",
            ",", ";", "-", "*", "\u2022", "1.", "12)", "\"", "'", "`", "\u201C", "\u2019", "/", "\\", ".",
            "\u00A0", "\u2003", "\uFEFF", "\u0085", "\u0130", "\u212A", "\u03A3", "\u00E9", "x y",
            "\U0001F600", "\u200F", "holiday", "(1)", "and", "7", "Z", ".gif", "\u0131", "\u03C2", "\u5199",
            "\u0301", "\uFF29", "\uFB01", "\u0E48", "\u304C", "\u1100\u1161", "\u00BD", "\u2460", "file://",
            "%20", "%E5", "26/10/23", "\uFE0F", "\u20E3", "\u2B50", "\u200D", "\U000E0101", "\u00AD",
            "\U0001F3FD" };
        // No lone surrogates here: the regular-expression engine refuses such text.
        atoms.append(QString(QChar(0)));
        // Fixed seed, so a differing text recurs on every run.
        QRandomGenerator random(20261216);
        for (int round = 0; round < 4000; ++round) {
            QString text;
            const int length = random.bounded(1, 30);
            for (int i = 0; i < length; ++i)
                text += atoms[random.bounded(atoms.size())];
            const QStringList fast = detectFileNames(text, pictures);
            const QStringList direct = Direct::detectFileNames(text, pictures);
            // The text is shown percent-encoded, so invisible characters are readable in the
            // failure message.
            if (fast != direct)
                QFAIL(qPrintable(QStringLiteral("differs for %1").arg(text.toUtf8().toPercentEncoding())));
            // Each detected name must key the same both ways, and keying a key again must change
            // nothing.
            for (const QString &name : fast) {
                const QString key = normalizeSearchName(name);
                QCOMPARE(key, Direct::normalizeSearchName(name));
                QCOMPARE(normalizeSearchName(key), key);
            }
        }
    }

    void manyShortNamesKeepTheFirstOfEachKey()
    {
        QString text;
        // Base-36 numbers from 0 to 149999, then from 0 to 49999 again. The repeats share keys
        // with earlier lines, so exactly 150000 names remain, the last being 149999 in base 36.
        for (int i = 0; i < 200000; ++i)
            text += QString::number(i % 150000, 36) + u'\n';
        const QStringList names = detectFileNames(text, pictures);
        QCOMPARE(names.size(), 150000);
        QCOMPARE(names.last(), QString::number(149999, 36));
    }

    void hugeAndHostileTextGivesAResult()
    {
        QString huge;
        huge.reserve(10 * 1024 * 1024);
        // Each line holds a bullet, a quoted name, a lone high surrogate, a right-to-left mark, a
        // null and a comma. i % 50000 repeats the names, so 50000 distinct ones must come out of
        // about ten megabytes.
        const QString line = QStringLiteral("\u2022 \"IMG_%1.JPG\" ") + QChar(0xD800)
            + QStringLiteral("\u200F") + QChar(0) + QStringLiteral(",");
        for (int i = 0; huge.size() < 10 * 1024 * 1024; ++i)
            huge += line.arg(i % 50000);
        QCOMPARE(detectFileNames(huge, pictures).size(), 50000);
        // A million capital sigmas make a single name.
        QCOMPARE(detectFileNames(QString(1 << 20, QChar(0x03A3)), pictures).size(), 1);
        // A lone low surrogate at the start stays part of the first name, while the word made of a
        // lone high surrogate and .jpg is expected to give no name.
        const QString loneSurrogates
            = QString(QChar(0xDC00)) + QStringLiteral("a.jpg ") + QChar(0xD800) + QStringLiteral(".jpg");
        QCOMPARE(
            detectFileNames(loneSurrogates, pictures), QStringList { loneSurrogates.split(u' ').first() });
    }
};

QTEST_APPLESS_MAIN(SearchNamesTest)
#include "tst_searchnames.moc"

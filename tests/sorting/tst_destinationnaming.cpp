/*
 * Tests the naming rules for a sort's destination: cleaning a typed folder name, putting a number
 * such as " (7)" into a file name, reading that number back or stripping it, and choosing one
 * number for a whole group of companion files. Fixed rows pin each rule, and a seeded random run
 * checks that cleaned names keep their limits whatever is typed. placeNumbered is driven with test
 * lambdas for looking up and placing names. These show which numbers it tries, in what order, and
 * how it stops on a failed look or place.
 */
#include "destinationnaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>

using namespace Rapiko;

class DestinationNamingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        // Cleaning trims, turns each run of white space into one space, and replaces slash,
        // backslash, colon, asterisk, question mark, double quote, less-than, greater-than and bar
        // with underscores. It empties a name made of dots alone and cuts the result to 64 UTF-16
        // units.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("spaces only") << "   \t "
                                     << "";
        QTest::newRow("trimmed, runs become one space") << "  Client \t  picks\n"
                                                        << "Client picks";
        QTest::newRow("replaced characters") << "2024/05: Trip?"
                                             << "2024_05_ Trip_";
        QTest::newRow("all nine replaced") << "/\\:*?\"<>|"
                                           << "_________";
        QTest::newRow("only replaced characters is valid") << "<>|"
                                                           << "___";
        QTest::newRow("one dot") << "."
                                 << "";
        QTest::newRow("two dots") << ".."
                                  << "";
        QTest::newRow("three dots") << "..."
                                    << "";
        QTest::newRow("two dots in spaces") << "  ..  "
                                            << "";
        // The space between the dots keeps the name, because only a name of dots alone is emptied.
        QTest::newRow("dot space dot") << ". ."
                                       << ". .";
        QTest::newRow("leading dot and letters") << ".hidden"
                                                 << ".hidden";
        QTest::newRow("case and scripts kept") << "Foto Klien — Ana"
                                               << "Foto Klien — Ana";
        // U+00A0 and U+3000 count as white space and collapse together into one space. U+0085 in
        // the next row is kept as an ordinary character.
        QTest::newRow("no-break and ideographic spaces") << "a\u00A0\u3000b"
                                                         << "a b";
        QTest::newRow("next line is not white space") << "a\u0085b"
                                                      << "a\u0085b";
        QTest::newRow("70 characters cut to 64") << QString(70, u'x') << QString(64, u'x');
        // Collapsing comes first: "a", one space and 62 b's make 64 units, so nothing is cut.
        // Cutting the raw 73 characters would lose b's.
        QTest::newRow("runs collapse before the cut")
            << "a" + QString(10, u' ') + QString(62, u'b') << "a " + QString(62, u'b');
        // The cut at 64 leaves 63 x's and a space, and the trailing space is then dropped, leaving
        // 63.
        QTest::newRow("cut ending in a space") << QString(63, u'x') + " yyyyyy" << QString(63, u'x');
        // The emoji takes units 64 and 65. Cutting at 64 would keep only its high half, so the
        // whole pair goes.
        QTest::newRow("cut never halves a surrogate pair")
            << QString(63, u'x') + "\U0001F600" << QString(63, u'x');
    }
    void folderNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QCOMPARE(sanitizeFolderName(typed), cleaned);
    }

    void cleanedNamesAreAlwaysSafe()
    {
        // Seed 5 makes every run see the same 20000 inputs. Both surrogate halves are separate
        // characters in the alphabet, so unpaired and reversed halves occur too.
        QRandomGenerator random(5);
        const QString alphabet
            = QStringLiteral("ab ./\\:*?\"<>|\t\u00A0\u2028.") + QChar(0xD83D) + QChar(0xDE00);
        for (int round = 0; round < 20000; ++round) {
            QString typed;
            // This gives 0 to 79 characters, so some inputs are empty and many exceed 64.
            for (int i = random.bounded(0, 80); i > 0; --i)
                typed += alphabet[random.bounded(alphabet.size())];
            const QString name = sanitizeFolderName(typed);
            QVERIFY(name.size() <= 64);
            QVERIFY(name != u"." && name != u"..");
            for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
                QVERIFY(!name.contains(c));
        }
    }

    // The one rule for numbered names: where the number goes, and how it is read back and taken out.
    void numberedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stem"); // -1: the name's own stem
        QTest::addColumn<QString>("numbered");
        QTest::newRow("photo") << "photo.jpg" << -1 << "photo (7).jpg";
        QTest::newRow("two dots") << "archive.tar.gz" << -1 << "archive.tar (7).gz";
        QTest::newRow("no extension") << "README" << -1 << "README (7)";
        QTest::newRow("leading dot") << ".profile" << -1 << ".profile (7)";
        // A leading dot, or a dot with nothing after it, does not start an extension, so the
        // number goes at the end.
        QTest::newRow("trailing dot") << "notes." << -1 << "notes. (7)";
        QTest::newRow("extension keeps its case") << "IMG.JPG" << -1 << "IMG (7).JPG";
        QTest::newRow("a name with a number already") << "a (2).jpg" << -1 << "a (2) (7).jpg";
        // With stem 8 the number goes after IMG_0412 rather than before .xmp, in the same place as
        // in its raw's name.
        QTest::newRow("an edit named after a whole name")
            << "IMG_0412.CR2.xmp" << 8 << "IMG_0412 (7).CR2.xmp";
    }
    void numberedNames()
    {
        QFETCH(QString, name);
        QFETCH(int, stem);
        QFETCH(QString, numbered);
        const qsizetype stemOfName = stem < 0 ? stemLength(name) : stem;
        // Number 0 means no number: the name comes back unchanged, and numberOf reads 0 from it.
        QCOMPARE(numberedName(name, stemOfName, 0), name);
        QCOMPARE(numberedName(name, stemOfName, 7), numbered);
        QCOMPARE(numberOf(name, stemOfName, name), 0);
        QCOMPARE(numberOf(name, stemOfName, numbered), 7);
        // A round trip at the upper end, highestNumber.
        QCOMPARE(numberOf(name, stemOfName, numberedName(name, stemOfName, highestNumber)), highestNumber);
        // withoutNumbers works on the encoded bytes and returns candidate bare names, and the
        // original must be among them.
        const std::vector<std::string> bare = withoutNumbers(QFile::encodeName(numbered).toStdString());
        QVERIFY(std::find(bare.cbegin(), bare.cend(), QFile::encodeName(name).toStdString()) != bare.cend());
    }

    void namesThatAreNotNumbered()
    {
        // numberOf gives -1 for anything other than the stem, a space, a bracketed number with no
        // sign or leading zero, and the same extension. A number past the int range is refused
        // too.
        for (const char *other : { "photo (07).jpg", "photo (-1).jpg", "photo (+1).jpg", "photo ().jpg",
                 "photo (1)x.jpg", "photo(1).jpg", "photo (1) .jpg", "other (1).jpg", "photo (1).png",
                 "photo (99999999999).jpg", "photo (1" }) {
            QCOMPARE(numberOf(u"photo.jpg", 5, QString::fromLatin1(other)), -1);
        }
        QCOMPARE(withoutNumbers("photo (x).jpg"), std::vector<std::string>());
        // Only the last number is taken out, so "a.jpg" is not among the results.
        QCOMPARE(withoutNumbers("a (1) (2).jpg"), (std::vector<std::string> { "a (1).jpg" }));
    }

    void groupTakesOneNumber_data()
    {
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("number");
        // A number is taken only when every member's numbered name is free. Each row expects the
        // first such number counting up from the given start.
        QTest::newRow("all free") << QStringList() << 0 << 0;
        QTest::newRow("the raw taken") << QStringList { "IMG_0412.CR2" } << 0 << 1;
        // At 0 the edit's plain name is taken and at 1 its numbered name is taken, so 2 is the
        // first number free for all four.
        QTest::newRow("only an edit's name taken, twice")
            << QStringList { "IMG_0412.CR2.xmp", "IMG_0412 (1).CR2.xmp" } << 0 << 2;
        QTest::newRow("every name collides once")
            << QStringList { "IMG_0412.CR2", "IMG_0412.xmp", "IMG_0412.CR2.xmp", "img_0412.JPG" } << 0 << 1;
        QTest::newRow("from a later number") << QStringList { "IMG_0412 (4).xmp" } << 3 << 3;
        // Numbered names keep each member's own case, so "img_0412 (3).JPG" blocks 3 and the group
        // moves on to 4.
        QTest::newRow("past a taken later number") << QStringList { "img_0412 (3).JPG" } << 3 << 4;
    }
    void groupTakesOneNumber()
    {
        QFETCH(QStringList, taken);
        QFETCH(int, from);
        QFETCH(int, number);
        const QList<GroupMember> members { { "IMG_0412.CR2", 8 }, { "IMG_0412.xmp", 8 },
            { "IMG_0412.CR2.xmp", 8 }, { "img_0412.JPG", 8 } };
        const QSet<QString> takenSet(taken.cbegin(), taken.cend());
        QList<int> tried;
        // The look answers from the taken set with no error, and place records each number it is
        // asked for.
        const NumberedPlacement placed = placeNumbered(
            members, from,
            [&](const QString &name) {
                return Existence { takenSet.contains(name), {} };
            },
            [&](int n) {
                tried.append(n);
                return FileResult();
            });
        QCOMPARE(placed.number, number);
        QVERIFY(placed.result.ok());
        // place runs once, for the chosen number only, because the looks settle the number before
        // anything is placed.
        QCOMPARE(tried, QList<int> { number });
    }

    // Another program takes a name between the look and the place; a place that fails otherwise stops.
    void placingGoesOnOnlyPastTakenNames()
    {
        QList<int> tried;
        const auto placeAfterTwoTaken = [&](int n) {
            tried.append(n);
            return n < 2 ? FileResult::failure(EEXIST, QStringLiteral("Taken")) : FileResult();
        };
        // With no look function, numbers are tried by placing alone. EEXIST at 0 and 1 moves on,
        // and 2 succeeds.
        NumberedPlacement placed = placeNumbered({ { "a.jpg", 1 } }, 0, {}, placeAfterTwoTaken);
        QCOMPARE(placed.number, 2);
        QCOMPARE(tried, (QList<int> { 0, 1, 2 }));

        tried.clear();
        placed = placeNumbered({ { "a.jpg", 1 } }, 0, {}, [&](int n) {
            tried.append(n);
            return FileResult::failure(ENOSPC, QStringLiteral("Full"));
        });
        // Any other failure ends the search at once, reporting the number tried and the failure's
        // reason, with ENOSPC read as DiskFull.
        QCOMPARE(placed.number, 0);
        QCOMPARE(placed.result.reason(), FileResult::Reason::DiskFull);
        QCOMPARE(tried, QList<int> { 0 });

        int looks = 0;
        placed = placeNumbered(
            { { "a.jpg", 1 }, { "a.xmp", 1 } }, 0,
            [&](const QString &) {
                ++looks;
                return Existence { false, FileResult::failure(EACCES, QStringLiteral("Cannot look")) };
            },
            placeAfterTwoTaken);
        // A failing look ends the search on the very first look, before any placing, with -1 and
        // EACCES read as NotAllowed.
        QCOMPARE(placed.number, -1);
        QCOMPARE(placed.result.reason(), FileResult::Reason::NotAllowed);
        QCOMPARE(looks, 1);

        tried.clear();
        placed = placeNumbered(
            { { "a.jpg", 1 } }, 0,
            [](const QString &) {
                return Existence { true, {} };
            },
            placeAfterTwoTaken);
        // When every name looks taken the search gives up without placing and reports a taken
        // name. Its description names "a (1000).jpg".
        QCOMPARE(placed.number, -1);
        QVERIFY(placed.result.nameTaken());
        QVERIFY(tried.isEmpty());
        QVERIFY(placed.result.description().contains(u"a (1000).jpg"));
    }
};

QTEST_APPLESS_MAIN(DestinationNamingTest)
#include "tst_destinationnaming.moc"

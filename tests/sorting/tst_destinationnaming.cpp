#include "destinationnaming.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Rapiko;

class DestinationNamingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void folderNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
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
        QTest::newRow("dot space dot") << ". ."
                                       << ". .";
        QTest::newRow("leading dot and letters") << ".hidden"
                                                 << ".hidden";
        QTest::newRow("case and scripts kept") << "Foto Klien — Ana"
                                               << "Foto Klien — Ana";
        QTest::newRow("no-break and ideographic spaces") << "a\u00A0\u3000b"
                                                         << "a b";
        QTest::newRow("next line is not white space") << "a\u0085b"
                                                      << "a\u0085b";
        QTest::newRow("70 characters cut to 64") << QString(70, u'x') << QString(64, u'x');
        QTest::newRow("runs collapse before the cut")
            << "a" + QString(10, u' ') + QString(62, u'b') << "a " + QString(62, u'b');
        QTest::newRow("cut ending in a space") << QString(63, u'x') + " yyyyyy" << QString(63, u'x');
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
        QRandomGenerator random(5);
        const QString alphabet
            = QStringLiteral("ab ./\\:*?\"<>|\t\u00A0\u2028.") + QChar(0xD83D) + QChar(0xDE00);
        for (int round = 0; round < 20000; ++round) {
            QString typed;
            for (int i = random.bounded(0, 80); i > 0; --i)
                typed += alphabet[random.bounded(alphabet.size())];
            const QString name = sanitizeFolderName(typed);
            QVERIFY(name.size() <= 64);
            QVERIFY(name != u"." && name != u"..");
            for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
                QVERIFY(!name.contains(c));
        }
    }

    void candidates_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("firstThree");
        QTest::newRow("photo") << "photo.jpg"
                               << QStringList { "/data/Trip/photo.jpg", "/data/Trip/photo (1).jpg",
                                      "/data/Trip/photo (2).jpg" };
        QTest::newRow("two dots") << "archive.tar.gz"
                                  << QStringList { "/data/Trip/archive.tar.gz",
                                         "/data/Trip/archive.tar (1).gz", "/data/Trip/archive.tar (2).gz" };
        QTest::newRow("no extension")
            << "README"
            << QStringList { "/data/Trip/README", "/data/Trip/README (1)", "/data/Trip/README (2)" };
        QTest::newRow("leading dot") << ".profile"
                                     << QStringList { "/data/Trip/.profile", "/data/Trip/.profile (1)",
                                            "/data/Trip/.profile (2)" };
        QTest::newRow("trailing dot")
            << "notes."
            << QStringList { "/data/Trip/notes.", "/data/Trip/notes. (1)", "/data/Trip/notes. (2)" };
        QTest::newRow("extension keeps its case")
            << "IMG.JPG"
            << QStringList { "/data/Trip/IMG.JPG", "/data/Trip/IMG (1).JPG", "/data/Trip/IMG (2).JPG" };
    }
    void candidates()
    {
        QFETCH(QString, fileName);
        QFETCH(QStringList, firstThree);
        const DestinationCandidates candidates(QStringLiteral("/data/Trip"), fileName);
        QCOMPARE((QStringList { candidates.path(0), candidates.path(1), candidates.path(2) }), firstThree);
    }
};

QTEST_APPLESS_MAIN(DestinationNamingTest)
#include "tst_destinationnaming.moc"

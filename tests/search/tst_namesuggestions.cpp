#include "namesuggestions.h"

#include <QTest>

using namespace Rapiko;

namespace {
const QStringList folder { "IMG_0001.jpg", "IMG_0042.jpg", "IMG_0043.CR2", "IMG_0043.jpg", "IMG_0050.jpg",
    "IMG_1045.jpg", "DSC_0045.NEF", "My Photo.jpg", "Beach 2.jpg", "\u5199\u771F.png", "report final.pdf" };
}

class NameSuggestionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void suggestions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("prose") << "Could you send IMG_0042 and IMG_0050? Thanks!"
                               << QStringList { "IMG_0042.jpg", "IMG_0050.jpg" };
        QTest::newRow("a name of several words in prose")
            << "the one called My Photo.jpg please" << QStringList { "My Photo.jpg" };
        QTest::newRow("one name per key, the first file's")
            << "IMG_0043 IMG_0043.jpg img-0043" << QStringList { "IMG_0043.CR2" };
        QTest::newRow("shell quotes and escapes")
            << "'/a/My Photo.jpg' /b/Beach\\ 2.jpg \"\u5199\u771F.png\""
            << QStringList { "My Photo.jpg", "Beach 2.jpg", "\u5199\u771F.png" };
        QTest::newRow("an apostrophe inside a word opens nothing")
            << "Ana's IMG_0001 and Jo's IMG_0042" << QStringList { "IMG_0001.jpg", "IMG_0042.jpg" };
        QTest::newRow("file URI") << "file:///home/ana/My%20Photo.jpg" << QStringList { "My Photo.jpg" };
        QTest::newRow("ls -l rows, a link's target aside")
            << "total 12\n-rw-r--r--  1 ana ana 1201334 May  1 12:00 My Photo.jpg\n"
               "lrwxrwxrwx 1 ana ana 12 May  1 12:00 IMG_0001.jpg -> /x/IMG_0050.jpg"
            << QStringList { "My Photo.jpg", "IMG_0001.jpg" };
        QTest::newRow("a range in one word")
            << "0042-0045" << QStringList { "IMG_0042.jpg", "IMG_0043.CR2", "DSC_0045.NEF" };
        QTest::newRow("a range of names keeps their prefix")
            << "IMG_0042 \u2013 IMG_0050" << QStringList { "IMG_0042.jpg", "IMG_0043.CR2", "IMG_0050.jpg" };
        QTest::newRow("a range in words")
            << "1 to 42" << QStringList { "IMG_0001.jpg", "Beach 2.jpg", "IMG_0042.jpg" };
        QTest::newRow("a range backwards is none") << "0050-0042" << QStringList {};
        QTest::newRow("bare numbers in a list of numbers")
            << "45 1" << QStringList { "DSC_0045.NEF", "IMG_0001.jpg" };
        QTest::newRow("short numbers in prose are not frames")
            << "send 2 of them, and 0042" << QStringList { "IMG_0042.jpg" };
        QTest::newRow("nothing of the folder") << "Hi, thanks a lot!" << QStringList {};
        QTest::newRow("empty") << "" << QStringList {};
    }
    void suggestions()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(suggestNames(text, folder), names);
    }

    void groupsNarrowTheFiles()
    {
        const FolderNames names(
            { "/a/x1.jpg", "/a/x1.pdf", "/a/x2.pdf" }, "x1x1x2", { 2, 4, 6 }, { 1, 2, 2 });
        QCOMPARE(suggestNames(u"x1 x2", names, 2), (QStringList { "x1.pdf", "x2.pdf" }));
        QCOMPARE(suggestNames(u"x1 x2", names, 1), (QStringList { "x1.jpg" }));
    }

    void aRangeGivesAtMostItsLimit()
    {
        QStringList files;
        for (int i = 0; i < 3000; ++i)
            files.append(QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        const QStringList names = suggestNames(u"IMG_00000 - IMG_99999", files);
        QCOMPARE(names.size(), rangeLimit);
        QCOMPARE(names.last(), QStringLiteral("IMG_00999.jpg"));
    }

    // Junk a paste can hold: words far longer than names, numbers beyond what a value holds.
    void hostileText()
    {
        QString dashes;
        for (int i = 0; i < 30000; ++i)
            dashes += QStringLiteral("1-");
        QVERIFY(suggestNames(dashes, folder).isEmpty());
        QVERIFY(suggestNames(QString(200000, u'\''), folder).isEmpty());
        QVERIFY(suggestNames(QString(100000, u'\\'), folder).isEmpty());
        QCOMPARE(suggestNames(
                     QStringLiteral("99999999999999999999999-99999999999999999999999 1-999999999999999999"),
                     folder),
            (QStringList { "IMG_0001.jpg", "Beach 2.jpg", "IMG_0042.jpg", "IMG_0043.CR2", "DSC_0045.NEF",
                "IMG_0050.jpg", "IMG_1045.jpg" }));
    }
};

QTEST_APPLESS_MAIN(NameSuggestionsTest)
#include "tst_namesuggestions.moc"

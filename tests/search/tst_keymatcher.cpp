#include "keymatcher.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Rapiko;

class KeyMatcherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overlappingKeys()
    {
        KeyMatcher matcher({ "he", "she", "his", "hers", "img1", "x" });
        QVERIFY(matcher.matchesAny("ushers"));
        QVERIFY(matcher.matchesAny("aimg10"));
        QVERIFY(!matcher.matchesAny("hi"));
        QVERIFY(!matcher.matchesAny(""));
        matcher.collect("ushers");
        QVERIFY(matcher.found(0) && matcher.found(1) && matcher.found(3));
        QVERIFY(!matcher.found(2) && !matcher.found(4) && !matcher.allFound());
        matcher.collect("img11x9his");
        QVERIFY(matcher.allFound());
    }

    void emptyAndForeignKeys()
    {
        KeyMatcher matcher({ "", "A", "caf\u00E9" });
        QVERIFY(matcher.matchesAny(""));
        QVERIFY(!matcher.found(0));
        matcher.collect("");
        QVERIFY(matcher.found(0));
        QVERIFY(!matcher.found(1) && !matcher.found(2));
    }

    void randomKeysEqualSubstringSearch()
    {
        QRandomGenerator random(7);
        auto word = [&](int longest) {
            std::string text;
            const int length = random.bounded(0, longest + 1);
            for (int i = 0; i < length; ++i)
                text += "ab1"[random.bounded(3)];
            return text;
        };
        for (int round = 0; round < 500; ++round) {
            QStringList keys;
            for (int i = random.bounded(1, 6); i > 0; --i)
                keys.append(QString::fromStdString(word(4)).isEmpty() ? QStringLiteral("a")
                                                                      : QString::fromStdString(word(4)));
            KeyMatcher matcher(keys);
            std::vector<std::string> texts;
            for (int i = 0; i < 4; ++i) {
                texts.push_back(word(12));
                const bool any = std::any_of(keys.begin(), keys.end(), [&](const QString &k) {
                    return texts.back().find(k.toStdString()) != std::string::npos;
                });
                QCOMPARE(matcher.matchesAny(texts.back()), any);
                matcher.collect(texts.back());
            }
            for (qsizetype k = 0; k < keys.size(); ++k) {
                const bool expected = std::any_of(texts.begin(), texts.end(),
                    [&](const std::string &t) { return t.find(keys[k].toStdString()) != std::string::npos; });
                QCOMPARE(matcher.found(k), expected);
            }
        }
    }
};

QTEST_APPLESS_MAIN(KeyMatcherTest)
#include "tst_keymatcher.moc"

/*
 * Checks KeyMatcher, which is built from a list of keys and answers two kinds of query. matchesAny
 * tells whether a text contains any key. collect scans a text and marks every key found in it, and
 * found and allFound report the marks gathered over all collect calls so far. The fixed cases pin
 * overlapping keys, empty keys and single characters. The random case compares both queries with
 * plain substring search on UTF-8 text.
 */
#include "keymatcher.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>

using namespace Rapiko;

class KeyMatcherTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void overlappingKeys()
    {
        // The keys overlap: she ends in he and hers begins with he, so one pass over ushers must
        // report keys 0, 1 and 3 at once.
        KeyMatcher matcher({ "he", "she", "his", "hers", "img1", "x" });
        // img1 is found inside a longer word, with text on both sides of it.
        QVERIFY(matcher.matchesAny("ushers"));
        QVERIFY(matcher.matchesAny("aimg10"));
        QVERIFY(!matcher.matchesAny("hi"));
        QVERIFY(!matcher.matchesAny(""));
        matcher.collect("ushers");
        QVERIFY(matcher.found(0) && matcher.found(1) && matcher.found(3));
        QVERIFY(!matcher.found(2) && !matcher.found(4) && !matcher.allFound());
        // The second text supplies the rest (his, img1 and x), while the marks from the first
        // collect persist.
        matcher.collect("img11x9his");
        QVERIFY(matcher.allFound());
    }

    // A key found only through a chain of two fallbacks: "34" inside "img1234" ends at
    // the suffix of "234", which is itself reached only as a suffix.
    void keysFoundThroughFallbackChains()
    {
        KeyMatcher matcher({ "img1234", "2345", "34" });
        matcher.collect("img1234");
        QVERIFY(matcher.found(0));
        QVERIFY(!matcher.found(1));
        QVERIFY(matcher.found(2));
    }

    void wholeAlphabet()
    {
        KeyMatcher matcher({ "a", "z", "0", "9" });
        for (const char *text : { "a", "z", "0", "9" }) {
            // Each one-key matcher must match its own single character, at both ends of the letter
            // and digit ranges.
            QVERIFY(KeyMatcher({ QString::fromLatin1(text) }).matchesAny(text));
            matcher.collect(text);
        }
        QVERIFY(matcher.allFound());
    }

    void emptyAndForeignKeys()
    {
        // An empty key is contained in every text, so matchesAny of the empty text is true.
        KeyMatcher matcher({ "", "A", "caf\u00E9" });
        QVERIFY(matcher.matchesAny(""));
        // matchesAny marks nothing; found(0) stays false until collect runs.
        QVERIFY(!matcher.found(0));
        matcher.collect("");
        QVERIFY(matcher.found(0));
        QVERIFY(!matcher.found(1) && !matcher.found(2));
    }

    void randomKeysEqualSubstringSearch()
    {
        // Fixed seed, so a failing round repeats on every run.
        QRandomGenerator random(7);
        // Few letters, so keys overlap often; keys long enough for fallback chains; letters of other
        // scripts are several bytes that share their first.
        const std::array<std::string, 5> letters { "a", "b", "1", "\u5199", "\u5198" };
        auto word = [&](int longest) {
            std::string text;
            const int length = random.bounded(0, longest + 1);
            for (int i = 0; i < length; ++i)
                text += letters[std::size_t(random.bounded(int(letters.size())))];
            return text;
        };
        for (int round = 0; round < 2000; ++round) {
            QStringList keys;
            for (int i = random.bounded(1, 8); i > 0; --i) {
                const std::string key = word(8);
                // An empty draw is replaced by a, so every key here has at least one letter.
                keys.append(key.empty() ? QStringLiteral("a") : QString::fromStdString(key));
            }
            KeyMatcher matcher(keys);
            std::vector<std::string> texts;
            for (int i = 0; i < 4; ++i) {
                texts.push_back(word(16));
                // The expected answer comes from std::string::find on the same UTF-8 std::string
                // that the matcher receives.
                const bool any = std::any_of(keys.begin(), keys.end(), [&](const QString &k) {
                    return texts.back().find(k.toStdString()) != std::string::npos;
                });
                QCOMPARE(matcher.matchesAny(texts.back()), any);
                matcher.collect(texts.back());
            }
            // After four collect calls, each key must be marked exactly when some text contains
            // it.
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

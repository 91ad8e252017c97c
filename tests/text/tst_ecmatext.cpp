/*
 * Checks the Text helpers' ECMAScript-style full lower-casing, including final-sigma context and
 * the matching form that folds every sigma to the medial σ. It also checks white-space trimming
 * and how fileName takes the last path component.
 */
#include "ecmatext.h"
#include "filename.h"

#include <QTest>

using namespace Rapiko;

class EcmaTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the text, its full lower case, and its matching form. The matching form
    // differs from the lower case only in writing every sigma as σ.
    void lowerCasing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("forMatching");
        QTest::newRow("ASCII ends") << "AZaz@["
                                    << "azaz@["
                                    << "azaz@[";
        // U+0130 lowers to i followed by a combining dot, so the lowered string is one unit longer
        // than the input.
        QTest::newRow("dotted capital I becomes two units") << "\u0130X"
                                                            << "i\u0307x"
                                                            << "i\u0307x";
        QTest::newRow("Kelvin sign") << "\u212A"
                                     << "k"
                                     << "k";
        QTest::newRow("sigma ending a word") << "\u0391\u03A3"
                                             << "\u03B1\u03C2"
                                             << "\u03B1\u03C3";
        QTest::newRow("sigma inside a word") << "\u0391\u03A3\u0391"
                                             << "\u03B1\u03C3\u03B1"
                                             << "\u03B1\u03C3\u03B1";
        // The full stop is case-ignorable and is skipped when looking ahead, so the cased j after
        // it makes this sigma medial.
        QTest::newRow("a full stop is no word end") << "\u0391\u03A3.jpg"
                                                    << "\u03B1\u03C3.jpg"
                                                    << "\u03B1\u03C3.jpg";
        QTest::newRow("lone sigma has no cased letter before") << "\u03A3"
                                                               << "\u03C3"
                                                               << "\u03C3";
        QTest::newRow("lone sigma before an extension") << "\u03A3.jpg"
                                                        << "\u03C3.jpg"
                                                        << "\u03C3.jpg";
        // Looking back, the apostrophe is skipped to reach the cased A, and the space ahead is no
        // cased letter, so the sigma becomes final ς.
        QTest::newRow("case-ignorable between letter and sigma") << "A'\u03A3 x"
                                                                 << "a'\u03C2 x"
                                                                 << "a'\u03C3 x";
        QTest::newRow("typed final sigma") << "\u03C2"
                                           << "\u03C2"
                                           << "\u03C3";
    }
    void lowerCasing()
    {
        QFETCH(QString, text);
        QFETCH(QString, lower);
        QFETCH(QString, forMatching);
        QCOMPARE(Text::toLowerFull(text), lower);
        QCOMPARE(Text::toLowerForMatching(text), forMatching);
    }

    void trimmingAndFileNames()
    {
        // No-break space, byte order mark, ideographic space and tab are all trimmed as ECMAScript
        // white space.
        QCOMPARE(Text::trimmed(u"\u00A0\uFEFF a b\u3000\t"), u"a b");
        QCOMPARE(Text::trimmed(u"\u0085a"), u"\u0085a"); // next line is no ECMAScript white space
        // Both slash and backslash end a folder, so only the part after the last one is kept.
        QCOMPARE(fileName(u"/a/b\\c.jpg"), u"c.jpg");
        QCOMPARE(fileName(u"c.jpg"), u"c.jpg");
        // A path ending in a separator has no file name and gives an empty string.
        QCOMPARE(fileName(u"photos/"), u"");
    }
};

// No application object is made, as these functions need no event loop.
QTEST_APPLESS_MAIN(EcmaTextTest)
#include "tst_ecmatext.moc"

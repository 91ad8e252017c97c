/*
 * Checks the HCT conversions and the tonal-spot scheme against fixed numbers. seedHct converts
 * three seeds to hue, chroma and tone and compares each to within 1e-9. On failure it prints the
 * actual value to 17 digits, so it can be read off exactly. appSeedScheme compares selected roles
 * of the light and dark schemes of the app's seed as hex strings. The last two tests cover edge
 * cases of argbFromHct: the extreme tones, and a chroma that no sRGB colour reaches. The whole
 * test is pure computation, so it runs without an application object.
 */
#include "colorscheme.h"
#include "hct.h"

#include <QColor>
#include <QTest>

using namespace Rapiko::MaterialColor;

class TestColorScheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seedHct_data()
    {
        QTest::addColumn<QRgb>("seed");
        QTest::addColumn<double>("hue");
        QTest::addColumn<double>("chroma");
        QTest::addColumn<double>("tone");
        QTest::newRow("app seed") << qRgb(0x28, 0x64, 0x48) << 163.42306332619202 << 32.82621078118021
                                  << 37.902198565832826;
        QTest::newRow("baseline purple")
            << qRgb(0x67, 0x50, 0xA4) << 298.98099721070395 << 47.856526374970294 << 40.08324408746242;
        QTest::newRow("pure red") << qRgb(0xFF, 0, 0) << 27.408225137158738 << 113.35788739379785
                                  << 53.23288178584245;
    }

    void seedHct()
    {
        QFETCH(QRgb, seed);
        QFETCH(double, hue);
        QFETCH(double, chroma);
        QFETCH(double, tone);
        const Hct hct = hctFromArgb(seed);
        QVERIFY2(std::abs(hct.hue - hue) < 1e-9, qPrintable(QString::number(hct.hue, 'g', 17)));
        QVERIFY2(std::abs(hct.chroma - chroma) < 1e-9, qPrintable(QString::number(hct.chroma, 'g', 17)));
        QVERIFY2(std::abs(hct.tone - tone) < 1e-9, qPrintable(QString::number(hct.tone, 'g', 17)));
    }

    // Known values of the app's seed; several of these go through the gamut-mapping path.
    void appSeedScheme_data()
    {
        QTest::addColumn<ColorRole>("role");
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        const auto row = [](ColorRole role, const char *light, const char *dark) {
            // The role's name becomes the row tag, so a failing row names its role.
            QTest::newRow(colorRoleName(role).data())
                << role << QString::fromLatin1(light) << QString::fromLatin1(dark);
        };
        row(ColorRole::Primary, "#246a4b", "#8fd5af");
        row(ColorRole::OnPrimary, "#ffffff", "#003823");
        row(ColorRole::PrimaryContainer, "#abf2ca", "#005235");
        row(ColorRole::OnPrimaryContainer, "#005235", "#abf2ca");
        row(ColorRole::Surface, "#f5fbf4", "#0f1511");
        row(ColorRole::OnSurface, "#171d19", "#dee4de");
        row(ColorRole::SurfaceContainerLow, "#f0f5ef", "#171d19");
        row(ColorRole::Error, "#ba1a1a", "#ffb4ab");
        row(ColorRole::ErrorContainer, "#ffdad6", "#93000a");
        row(ColorRole::OnErrorContainer, "#93000a", "#ffdad6");
        row(ColorRole::Outline, "#707972", "#8a938c");
        row(ColorRole::Shadow, "#000000", "#000000");
    }

    void appSeedScheme()
    {
        QFETCH(ColorRole, role);
        QFETCH(QString, light);
        QFETCH(QString, dark);
        const QRgb seed = qRgb(0x28, 0x64, 0x48);
        // QColor::name() gives "#rrggbb" in lower case without alpha, which is why the expected
        // strings are lower case.
        QCOMPARE(QColor(ColorScheme::tonalSpot(seed, Brightness::Light).color(role)).name(), light);
        QCOMPARE(QColor(ColorScheme::tonalSpot(seed, Brightness::Dark).color(role)).name(), dark);
    }

    void extremeTonesAreBlackAndWhiteForAnyHue()
    {
        for (double hue : { 0.0, 90.0, 200.0, 359.9 }) {
            // Tone 100 and tone 0 must give pure white and pure black for every hue tried, even
            // though chroma 50 is asked for.
            QCOMPARE(argbFromHct(hue, 50, 100), qRgb(255, 255, 255));
            QCOMPARE(argbFromHct(hue, 50, 0), qRgb(0, 0, 0));
        }
    }

    void unreachableChromaKeepsToneAndHue()
    {
        // Chroma 200 exists nowhere in sRGB; the colour must still have the asked tone and hue.
        const Hct result = hctFromArgb(argbFromHct(140.0, 200.0, 60.0));
        // Tone must stay within 0.5 and hue within 1 degree, while chroma only has to fall below
        // the 200 asked for.
        QVERIFY(std::abs(result.tone - 60.0) < 0.5);
        QVERIFY(std::abs(result.hue - 140.0) < 1.0);
        QVERIFY(result.chroma < 200.0);
    }
};

QTEST_APPLESS_MAIN(TestColorScheme)
#include "tst_colorscheme.moc"

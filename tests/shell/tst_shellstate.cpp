#include "materialcolor/colorscheme.h"
#include "messagequeue.h"
#include "rapikoappstate.h"
#include "theme.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Rapiko;
using namespace std::chrono_literals;
using MaterialColor::Brightness;
using MaterialColor::ColorRole;
using MaterialColor::ColorScheme;

class TestShellState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appStateStartsIndonesianAndLight()
    {
        RapikoAppState state;
        QCOMPARE(state._isEnglish(), false);
        QCOMPARE(state._isDarkMode(), false);
        QCOMPARE(state.t(QStringLiteral("Tutup"), QStringLiteral("Close")), QStringLiteral("Tutup"));
        QCOMPARE(RapikoAppState::applicationTitle(), QStringLiteral("Rapiko File"));
    }

    void setLanguageRedrawsAndStoresEveryTime()
    {
        RapikoAppState state;
        QSignalSpy redraws(&state, &RapikoAppState::isEnglishChanged);
        QSignalSpy stores(&state, &RapikoAppState::languageStoreRequested);

        state._setLanguage(true);
        QCOMPARE(state.t(QStringLiteral("Tutup"), QStringLiteral("Close")), QStringLiteral("Close"));
        // The language already active is still redrawn and stored.
        state._setLanguage(true);
        state._setLanguage(false);

        QCOMPARE(redraws.count(), 3);
        QCOMPARE(stores.count(), 3);
        QCOMPARE(stores.at(1).at(0).toBool(), true);
        QCOMPARE(stores.at(2).at(0).toBool(), false);
        QCOMPARE(state._isEnglish(), false);
    }

    void toggleThemeFlipsTheFlag()
    {
        RapikoAppState state;
        QSignalSpy redraws(&state, &RapikoAppState::isDarkModeChanged);
        state._toggleTheme();
        QCOMPARE(state._isDarkMode(), true);
        state._toggleTheme();
        QCOMPARE(state._isDarkMode(), false);
        QCOMPARE(redraws.count(), 2);
    }

    void themeColoursComeFromTheSeed()
    {
        Theme theme;
        const ColorScheme light = ColorScheme::tonalSpot(0xFF286448, Brightness::Light);
        for (int i = 0; i < MaterialColor::colorRoleCount; ++i)
            QCOMPARE(theme.role(ColorRole(i)), QColor(light.color(ColorRole(i))));
        QCOMPARE(theme.primary(), QColor(QStringLiteral("#246a4b")));
        QCOMPARE(theme.screenBackground(), QColor(QStringLiteral("#f4f6f3")));
        QCOMPARE(theme.cardColor(), QColor(Qt::white));
        QCOMPARE(theme.cardRadius(), 20.0);
        QCOMPARE(theme.animationDuration(), 200);
        // The icon font travels inside the library, not only on this machine.
        QVERIFY(QFile::exists(QStringLiteral(":/qt/qml/Rapiko/fonts/MaterialIcons-Regular.ttf")));
        QCOMPARE(theme.iconFontFamily(), QStringLiteral("Material Icons"));
    }

    void darkThemeAnimatesToTheDarkScheme()
    {
        Theme theme;
        const QColor lightPrimary = theme.primary();
        QSignalSpy frames(&theme, &Theme::colorsChanged);
        theme.setDark(true);
        QCOMPARE(theme.dark(), true);
        QCOMPARE(theme.targetRole(ColorRole::Primary), QColor(QStringLiteral("#8fd5af")));

        QTRY_VERIFY(theme.primary() != lightPrimary && theme.primary() != QColor(QStringLiteral("#8fd5af")));
        QTRY_COMPARE(theme.primary(), QColor(QStringLiteral("#8fd5af")));
        QVERIFY(frames.count() > 2);
        QCOMPARE(theme.screenBackground(), QColor(QStringLiteral("#0f1511")));
        QCOMPARE(theme.cardColor(), QColor(QStringLiteral("#171d19")));
    }

    void toggleDuringAnimationEndsOnLight()
    {
        Theme theme;
        theme.setDark(true);
        QTRY_VERIFY(theme.primary() != QColor(QStringLiteral("#246a4b")));
        theme.setDark(false);
        QTRY_COMPARE(theme.primary(), QColor(QStringLiteral("#246a4b")));
        QCOMPARE(theme.screenBackground(), QColor(QStringLiteral("#f4f6f3")));
    }

    void messagesShowOneAtATimeInOrder()
    {
        MessageQueue queue(60ms, 20ms);
        QStringList shown;
        connect(&queue, &MessageQueue::currentChanged, this, [&] {
            if (queue.isShown())
                shown << queue.text();
        });

        queue.show(QStringLiteral("first"));
        queue.show(QStringLiteral("second"));
        queue.show(QStringLiteral("third"));
        QVERIFY(queue.isShown());
        QCOMPARE(queue.text(), QStringLiteral("first"));
        QCOMPARE(queue.pendingCount(), 2);

        QTRY_COMPARE(shown.size(), 3);
        QCOMPARE(shown,
            QStringList({ QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third") }));
        QTRY_VERIFY(!queue.isShown());
        QCOMPARE(queue.pendingCount(), 0);
    }

    void nextMessageWaitsUntilTheVisibleOneHasGone()
    {
        MessageQueue queue(10s, 30ms);
        queue.show(QStringLiteral("first"));
        queue.show(QStringLiteral("second"));
        QTest::qWait(50);
        QCOMPARE(queue.text(), QStringLiteral("first"));

        queue.dismiss();
        QVERIFY(!queue.isShown());
        // Still leaving: the next one is not up yet.
        QCOMPARE(queue.text(), QStringLiteral("first"));
        QTRY_VERIFY(queue.isShown());
        QCOMPARE(queue.text(), QStringLiteral("second"));
    }

    void messageAfterAQuietSpellShowsAtOnce()
    {
        MessageQueue queue(30ms, 10ms);
        queue.show(QStringLiteral("first"));
        QTRY_VERIFY(!queue.isShown());
        QTest::qWait(30);
        queue.show(QStringLiteral("later"));
        QVERIFY(queue.isShown());
        QCOMPARE(queue.text(), QStringLiteral("later"));
    }
};

QTEST_MAIN(TestShellState)
#include "tst_shellstate.moc"

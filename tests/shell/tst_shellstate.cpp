/*
 * Unit tests for the shell's non-visual state: AppState's language and theme flags and the signals
 * they emit, the translation catalogue that setLanguage switches, the Theme's seeded colour scheme
 * and its animated move between light and dark, and the MessageQueue that shows messages one at a
 * time. Each test builds its own AppState, Theme or MessageQueue, mostly with null collaborators,
 * drives it through public calls and watches signals with QSignalSpy. The installed catalogue is
 * shared by the whole process, so the language tests expect a newly constructed AppState to bring
 * back Indonesian even after an earlier test switched to English. Timing tests pass short
 * durations to MessageQueue and poll with the QTRY_ macros, whose default timeout bounds how long
 * a transition may take.
 */
#include "accounterror.h"
#include "accountfailuretext.h"
#include "appobjects.h"
#include "appstate.h"
#include "keptext.h"
#include "materialcolor/colorscheme.h"
#include "messagequeue.h"
#include "theme.h"

#include <QFile>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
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
    // A new AppState with no collaborators is Indonesian and light, and it installs the Indonesian
    // catalogue at once: the AccountPanel context translates to Indonesian before any setLanguage
    // call.
    void appStateStartsIndonesianAndLight()
    {
        AppState state(nullptr, nullptr);
        QCOMPARE(state.isEnglish(), false);
        QCOMPARE(state.isDarkMode(), false);
        QCOMPARE(QCoreApplication::translate("AccountPanel", "Close"), QStringLiteral("Tutup"));
        // applicationTitle is static and is read without the instance.
        QCOMPARE(AppState::applicationTitle(), QStringLiteral("Rapiko File"));
    }

    // Counts take each language's plural forms and digit grouping; a kept text is translated when read.
    void catalogueFollowsTheLanguage()
    {
        // Captured before any language change, so the last comparison can show that setLanguage
        // leaves the default QLocale as it was.
        const QLocale toolkit;
        AppState state(nullptr, nullptr);
        // languageChanged is expected exactly once for the single setLanguage call below.
        QSignalSpy retranslated(&state, &AppState::languageChanged);
        // KeptText holds the context and source text rather than a translation, so this one object
        // reads Indonesian now and English after the switch.
        const KeptText kept("Rapiko::FileSelection", "Select all");
        // translateCount uses n both to pick the plural form and to fill %n with the active
        // language's digit grouping: 100000 reads 100.000 in Indonesian and 100,000 in English.
        const auto files = [](qint64 n) { return translateCount("Rapiko::FileSelection", "%n file(s)", n); };
        QCOMPARE(files(1), QStringLiteral("1 berkas"));
        QCOMPARE(files(100000), QStringLiteral("100.000 berkas"));
        QCOMPARE(kept.toString(), QStringLiteral("Pilih semua"));

        state.setLanguage(true);
        QCOMPARE(retranslated.count(), 1);
        // English picks the plural form for zero: 0 gives "files" and 1 gives "file".
        QCOMPARE(files(0), QStringLiteral("0 files"));
        QCOMPARE(files(1), QStringLiteral("1 file"));
        QCOMPARE(files(100000), QStringLiteral("100,000 files"));
        QCOMPARE(kept.toString(), QStringLiteral("Select all"));
        // The toolkit's own locale is not the interface language's.
        QCOMPARE(QLocale(), toolkit);
    }

    // A refusal of the account service is shown in the interface's language where the catalogue knows it,
    // and as it came otherwise; in English, always as it came.
    void serviceMessagesInBothLanguages()
    {
        // Constructing the state restores the Indonesian catalogue, which the first three
        // comparisons rely on.
        AppState state(nullptr, nullptr);
        // Each refusal carries the service's message, an HTTP status and a code.
        const AccountError wrong = AccountError::refused(
            QStringLiteral("Invalid login credentials"), 400, QStringLiteral("invalid_credentials"));
        const AccountError weak
            = AccountError::refused(QStringLiteral("Password should be at least 6 characters."), 422,
                QStringLiteral("weak_password"));
        const AccountError odd
            = AccountError::refused(QStringLiteral("Something new"), 400, QStringLiteral("new_code"));
        QCOMPARE(serviceMessageText(wrong).toString(), QStringLiteral("Email atau kata sandi salah."));
        QCOMPARE(serviceMessageText(weak).toString(), QStringLiteral("Kata sandi terlalu lemah."));
        // The catalogue has no entry for this refusal, so its message comes back unchanged even in
        // Indonesian.
        QCOMPARE(serviceMessageText(odd).toString(), QStringLiteral("Something new"));
        state.setLanguage(true);
        // In English the service's own wording is returned, not an English rewording of the
        // Indonesian text.
        QCOMPARE(serviceMessageText(wrong).toString(), QStringLiteral("Invalid login credentials"));
        QCOMPARE(
            serviceMessageText(weak).toString(), QStringLiteral("Password should be at least 6 characters."));
    }

    // setLanguage has no same-value check. Each call emits isEnglishChanged and
    // languageStoreRequested with the new flag, so three calls give three of each, including the
    // call that repeats English.
    void setLanguageRedrawsAndStoresEveryTime()
    {
        AppState state(nullptr, nullptr);
        QSignalSpy redraws(&state, &AppState::isEnglishChanged);
        QSignalSpy stores(&state, &AppState::languageStoreRequested);

        state.setLanguage(true);
        QCOMPARE(QCoreApplication::translate("AccountPanel", "Close"), QStringLiteral("Close"));
        // The language already active is still redrawn and stored.
        state.setLanguage(true);
        state.setLanguage(false);

        QCOMPARE(redraws.count(), 3);
        QCOMPARE(stores.count(), 3);
        // Each store signal's first argument is the flag passed in: index 1 is the repeated true,
        // and index 2 is the switch back to false.
        QCOMPARE(stores.at(1).at(0).toBool(), true);
        QCOMPARE(stores.at(2).at(0).toBool(), false);
        QCOMPARE(state.isEnglish(), false);
    }

    // Each toggleTheme call flips isDarkMode and emits isDarkModeChanged, so two toggles give two
    // signals and end on light.
    void toggleThemeFlipsTheFlag()
    {
        AppState state(nullptr, nullptr);
        QSignalSpy redraws(&state, &AppState::isDarkModeChanged);
        state.toggleTheme();
        QCOMPARE(state.isDarkMode(), true);
        state.toggleTheme();
        QCOMPARE(state.isDarkMode(), false);
        QCOMPARE(redraws.count(), 2);
    }

    // The graph the entry builds: QML's singletons are its objects, and the root state drives the theme.
    void appObjectsAreTheEnginesAndTheRootDrivesTheTheme()
    {
        QQmlEngine engine;
        // AppObjects::of returns null for an engine that build has not run on. After build it
        // returns the same pointer, so the objects are tied to that engine.
        QVERIFY(!AppObjects::of(&engine));
        AppObjects *objects = AppObjects::build(&engine, {});
        QCOMPARE(AppObjects::of(&engine), objects);
        // Lets QML find the Rapiko module, which is packaged under qrc:/qt/qml.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // A small QML object reads the three singletons. Comparing them with the AppObjects
        // pointers shows that QML receives these very instances.
        component.setData(
            "import QtQml\nimport Rapiko\nQtObject { property var theme: Theme; property var queue: "
            "MessageQueue; property var app: AppState }",
            QUrl());
        std::unique_ptr<QObject> singletons(component.create());
        QVERIFY2(singletons, qPrintable(component.errorString()));
        QCOMPARE(singletons->property("theme").value<Theme *>(), objects->theme());
        QCOMPARE(singletons->property("queue").value<MessageQueue *>(), objects->messages());
        QCOMPARE(singletons->property("app").value<AppState *>(), objects->appState());

        // Toggling through AppState reaches Theme::dark without the test touching the Theme. The
        // flag changes at once even though the colours animate.
        QCOMPARE(objects->theme()->dark(), false);
        objects->appState()->toggleTheme();
        QCOMPARE(objects->theme()->dark(), true);
        objects->appState()->toggleTheme();
        QCOMPARE(objects->theme()->dark(), false);
    }

    // Every theme role must equal the light tonal-spot scheme built from the given seed, checked
    // role by role up to colorRoleCount. The named colours that follow are fixed expected values
    // for light mode.
    void themeColoursComeFromTheSeed()
    {
        Theme theme(nullptr);
        const ColorScheme light = ColorScheme::tonalSpot(0xFF286448, Brightness::Light);
        for (int i = 0; i < MaterialColor::colorRoleCount; ++i)
            QCOMPARE(theme.role(ColorRole(i)), QColor(light.color(ColorRole(i))));
        QCOMPARE(theme.primary(), QColor(QStringLiteral("#246a4b")));
        QCOMPARE(theme.screenBackground(), QColor(QStringLiteral("#f4f6f3")));
        // Cards are plain white with a 20 pixel radius, and transitions last 200 ms.
        QCOMPARE(theme.cardColor(), QColor(Qt::white));
        QCOMPARE(theme.cardRadius(), 20.0);
        QCOMPARE(theme.animationDuration(), 200);
        // The icon font travels inside the library, not only on this machine.
        QVERIFY(QFile::exists(QStringLiteral(":/qt/qml/Rapiko/fonts/MaterialIcons-Regular.ttf")));
        // iconFontFamily is the family name of the bundled file checked above.
        QCOMPARE(theme.iconFontFamily(), QStringLiteral("Material Icons"));
    }

    // setDark changes the flag and the target colours at once, while the displayed colours reach
    // the target over several colorsChanged emissions.
    void darkThemeAnimatesToTheDarkScheme()
    {
        Theme theme(nullptr);
        const QColor lightPrimary = theme.primary();
        QSignalSpy frames(&theme, &Theme::colorsChanged);
        theme.setDark(true);
        QCOMPARE(theme.dark(), true);
        QCOMPARE(theme.targetRole(ColorRole::Primary), QColor(QStringLiteral("#8fd5af")));

        // This first poll must catch primary at an in-between colour, neither the light start nor
        // the dark target, which shows that the change is animated rather than a jump.
        QTRY_VERIFY(theme.primary() != lightPrimary && theme.primary() != QColor(QStringLiteral("#8fd5af")));
        QTRY_COMPARE(theme.primary(), QColor(QStringLiteral("#8fd5af")));
        // More than two colorsChanged emissions means intermediate frames were published, not only
        // a start and an end.
        QVERIFY(frames.count() > 2);
        // Once primary has arrived the other roles have too, so background and card are read
        // without waiting.
        QCOMPARE(theme.screenBackground(), QColor(QStringLiteral("#0f1511")));
        QCOMPARE(theme.cardColor(), QColor(QStringLiteral("#171d19")));
    }

    // Reversing while the animation runs must retarget to the light scheme rather than finish the
    // dark one.
    void toggleDuringAnimationEndsOnLight()
    {
        Theme theme(nullptr);
        theme.setDark(true);
        // Waits only until primary has started to move, so setDark(false) arrives in the middle of
        // the animation.
        QTRY_VERIFY(theme.primary() != QColor(QStringLiteral("#246a4b")));
        theme.setDark(false);
        QTRY_COMPARE(theme.primary(), QColor(QStringLiteral("#246a4b")));
        QCOMPARE(theme.screenBackground(), QColor(QStringLiteral("#f4f6f3")));
    }

    void messagesShowOneAtATimeInOrder()
    {
        // As the later tests use it, the first argument is how long a message stays and the second
        // is how long its exit takes.
        MessageQueue queue(60ms, 20ms);
        QStringList shown;
        // currentChanged also fires when a message is hidden, so only the shown states are
        // recorded, which gives the order of display.
        connect(&queue, &MessageQueue::currentChanged, this, [&] {
            if (queue.isShown())
                shown << queue.text();
        });

        // The first show displays at once and the next two wait in the pending list, hence a
        // pendingCount of 2.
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

    void longMessagesStayLongerWithinMaterialsRange()
    {
        const MessageQueue queue(MessageQueue::defaultShowTime, 10ms);
        // readingTime grows with text length but is clamped: a short text gets 4 s, 90 characters
        // get 6 s, and 600 characters stop at 10 s.
        QCOMPARE(queue.readingTime(QStringLiteral("Done.")), 4s);
        QCOMPARE(queue.readingTime(QString(90, u'x')), 6s);
        QCOMPARE(queue.readingTime(QString(600, u'x')), 10s);
    }

    void nextMessageWaitsUntilTheVisibleOneHasGone()
    {
        // With a ten-second show time, only dismiss ends the first message within the test.
        MessageQueue queue(10s, 30ms);
        queue.show(QStringLiteral("first"));
        queue.show(QStringLiteral("second"));
        QCOMPARE(queue.text(), QStringLiteral("first"));
        QCOMPARE(queue.pendingCount(), 1);

        // dismiss hides the message at once, but text keeps the leaving message until the 30 ms
        // exit ends. Only then is the pending one shown.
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
        // With 30 ms shown and a 10 ms exit, the first message leaves on its own and nothing is
        // pending afterwards.
        queue.show(QStringLiteral("first"));
        // Gone for good once its exit is over.
        QTRY_COMPARE(queue.text(), QString());
        // With nothing showing or leaving, the new message is up as soon as show returns, not
        // after a delay.
        queue.show(QStringLiteral("later"));
        QVERIFY(queue.isShown());
        QCOMPARE(queue.text(), QStringLiteral("later"));
    }
};

QTEST_MAIN(TestShellState)
#include "tst_shellstate.moc"

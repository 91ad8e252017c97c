#include "homeframebench.h"

#include "appentry.h"
#include "appobjects.h"
#include "fakefolderpicker.h"
#include "fakepreferencesstore.h"
#include "figures.h"
#include "folderlister.h"
#include "folderscan.h"
#include "homescreen.h"
#include "homestatebench.h"
#include "quickitems.h"
#include "signedinclient.h"

#include <QClipboard>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>

using namespace Rapiko;

namespace {

constexpr double frameMs = 1000.0 / 60.0;

// The home screen of a signed-in user as the program shows it, in an offscreen window, with a folder of
// generated files beside it. Figures drive it through its items only; this is the one place that builds
// the app's objects.
struct HomeScene
{
    QTemporaryDir dir;
    QString folder;
    QString emptyFolder;
    FakeFolderPicker picker;
    FakePreferencesStore store;
    QQuickView window;
    std::function<void()> clearSearch;

    QQuickItem *item(const char *name) const
    {
        return QuickItems::find(window.rootObject(), QString::fromLatin1(name));
    }
};

std::unique_ptr<HomeScene> showHome(const QString &folder, int files)
{
    auto scene = std::make_unique<HomeScene>();
    scene->folder = folder.isEmpty() ? scene->dir.filePath(QStringLiteral("card")) : folder;
    scene->emptyFolder = scene->dir.filePath(QStringLiteral("empty"));
    QDir().mkpath(scene->emptyFolder);
    if (folder.isEmpty()) {
        QDir().mkpath(scene->folder);
        fillFolder(scene->folder, files);
    }
    scene->window.resize(1100, 760);
    if (!QCoro::waitFor(Rapiko::main(
            scene->window, PlatformServices { nullptr, &scene->picker, &scene->store }, signedInClient())))
        return nullptr;
    HomeScreen *home = AppObjects::of(scene->window.engine())->home();
    scene->clearSearch = [home] { QCoro::waitFor(home->search()->setFieldText(QString())); };
    return scene;
}

// Milliseconds from the input (deliver) to the end of the first frame swapped once shown() holds. The
// scene graph draws on this thread, so a frame that ends after shown() holds has drawn what it checks.
// Negative when no such frame comes within the limit.
double toFrame(QQuickWindow &window, const std::function<void()> &deliver, const std::function<bool()> &shown,
    int limitMs = 60'000)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double at = -1;
    const QMetaObject::Connection frames = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        if (at < 0 && shown()) {
            at = double(timer.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    timer.start();
    deliver();
    if (at < 0)
        loop.exec();
    QObject::disconnect(frames);
    return at;
}

bool visible(QQuickItem *item)
{
    return item && item->isVisible();
}

// Waits until no frame has been drawn for a while, so that the next input starts from a still window.
void settle(QQuickWindow &window)
{
    QElapsedTimer quiet;
    quiet.start();
    const QMetaObject::Connection frames
        = QObject::connect(&window, &QQuickWindow::frameSwapped, [&] { quiet.restart(); });
    if (!QTest::qWaitFor([&] { return quiet.elapsed() >= 50; }, 5000))
        std::fprintf(stderr, "home frames: the window kept drawing\n");
    QObject::disconnect(frames);
}

// Presses the button that opens the picker and measures from the picker's answer to the frame that shows it.
double answerPicker(
    HomeScene &scene, const char *button, const QString &folder, const std::function<bool()> &shown)
{
    scene.picker.holdOpen();
    QMetaObject::invokeMethod(scene.item(button), "clicked");
    if (!QTest::qWaitFor([&] { return scene.picker.openCount() == 1; }, 5000))
        return -1;
    return toFrame(
        scene.window, [&] { scene.picker.answer(0, folder); }, shown);
}

bool listDrawn(const HomeScene &scene)
{
    QQuickItem *list = scene.item("fileList");
    return visible(list) && list->property("count").toInt() > 0;
}

// From the picker's answer to the list drawn, against the scan alone plus one frame, both on a warm cache.
// Each run opens an empty folder first, so that the list drawn is the new one.
int benchOpen(HomeScene &scene, const char *name)
{
    Runs times;
    for (int run = 0; run < 5; ++run) {
        settle(scene.window);
        if (answerPicker(scene, "changeFolderButton", scene.emptyFolder,
                [&] { return visible(scene.item("noMatchingFiles")); })
            < 0)
            return 1;
        settle(scene.window);
        times.add(answerPicker(scene, "changeFolderButton", scene.folder, [&] { return listDrawn(scene); }));
        if (times.values.back() < 0) {
            std::fprintf(stderr, "%s: the list was not drawn\n", name);
            return 1;
        }
    }
    const DirectoryLister lister;
    const Runs scans = timedRuns(5, [&] { scanFolder(lister, scene.folder); });
    printAgainstGoal(name, times, scans.median() + frameMs, "ms", "goal: scan + one frame");
    return 0;
}

// One key at a time into the search field, as a person types a query and deletes it again.
int benchKeystroke(HomeScene &scene, const char *name)
{
    QQuickItem *field = scene.item("searchField");
    field->forceActiveFocus();
    const QString query = QStringLiteral("client pick 00");
    Runs times;
    const auto press = [&](Qt::Key key, const QString &text, const QString &expected) {
        settle(scene.window);
        times.add(toFrame(
            scene.window, [&] { QTest::sendKeyEvent(QTest::Press, &scene.window, key, text, {}); },
            [&] {
                return field->property("text").toString() == expected && !visible(scene.item("searchBusy"));
            }));
        QTest::sendKeyEvent(QTest::Release, &scene.window, key, text, {});
        return times.values.back() >= 0;
    };
    for (int round = 0; round < 3; ++round) {
        for (qsizetype n = 1; n <= query.size(); ++n) {
            const QChar c = query.at(n - 1);
            const Qt::Key key = c == u' ' ? Qt::Key_Space
                : c.isDigit()             ? Qt::Key(Qt::Key_0 + c.digitValue())
                                          : Qt::Key(Qt::Key_A + (c.unicode() - u'a'));
            if (!press(key, QString(c), query.left(n)))
                return 1;
        }
        for (qsizetype n = query.size() - 1; n >= 0; --n) {
            if (!press(Qt::Key_Backspace, QString(), query.left(n)))
                return 1;
        }
    }
    printAgainstGoal(name, times, frameMs);
    return 0;
}

// 1,000 names of the folder pasted with Ctrl+V, every tenth one missing, some without their extension: from
// the keys to the frame that shows the names as chips and the list they pick.
int benchPaste(HomeScene &scene, const char *name)
{
    const QStringList files = QDir(scene.folder).entryList(QDir::Files);
    QRandomGenerator random(1000);
    QStringList names;
    for (int i = 0; i < 1000; ++i) {
        if (i % 10 == 9) {
            names.append(QStringLiteral("missing_%1.jpg").arg(i));
            continue;
        }
        const QString file = files[random.bounded(files.size())];
        names.append(i % 3 == 0 ? file.section(u'.', 0, 0) : file);
    }
    QGuiApplication::clipboard()->setText(names.join(u'\n'));
    QQuickItem *field = scene.item("searchField");
    Runs times;
    for (int run = 0; run < 5; ++run) {
        field->forceActiveFocus();
        settle(scene.window);
        times.add(toFrame(
            scene.window,
            [&] {
                QTest::sendKeyEvent(QTest::Press, &scene.window, Qt::Key_V, QString(), Qt::ControlModifier);
            },
            [&] { return visible(scene.item("chipsRow")) && !visible(scene.item("searchBusy")); }));
        QTest::sendKeyEvent(QTest::Release, &scene.window, Qt::Key_V, QString(), Qt::ControlModifier);
        if (times.values.back() < 0) {
            std::fprintf(stderr, "%s: the names were not shown\n", name);
            return 1;
        }
        scene.clearSearch();
        if (!QTest::qWaitFor([&] { return !visible(scene.item("chipsRow")); }, 10'000))
            return 1;
    }
    printAgainstGoal(name, times, 100.0);
    return 0;
}

// Resident memory in MiB.
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0)
                             : -1;
}

// The same 1,000 names pasted and cleared again and again, as a person works through a day's lists: what
// stays resident after 30 cycles beyond what the first few left. The goal is an absolute growth.
int benchPasteCycles(HomeScene &scene, const char *name)
{
    const QStringList files = QDir(scene.folder).entryList(QDir::Files);
    QStringList names;
    for (int i = 0; i < 1000; ++i)
        names.append(files[(i * 97) % files.size()]);
    QGuiApplication::clipboard()->setText(names.join(u'\n'));
    QQuickItem *field = scene.item("searchField");
    const auto cycle = [&] {
        field->forceActiveFocus();
        QTest::sendKeyEvent(QTest::Press, &scene.window, Qt::Key_V, QString(), Qt::ControlModifier);
        QTest::sendKeyEvent(QTest::Release, &scene.window, Qt::Key_V, QString(), Qt::ControlModifier);
        if (!QTest::qWaitFor(
                [&] { return visible(scene.item("chipsRow")) && !visible(scene.item("searchBusy")); },
                10'000))
            return false;
        settle(scene.window);
        scene.clearSearch();
        if (!QTest::qWaitFor([&] { return !visible(scene.item("chipsRow")); }, 10'000))
            return false;
        settle(scene.window);
        return true;
    };
    // Caches that fill once (glyphs, delegates' components, the engine's heap) fill in the first cycles.
    for (int warm = 0; warm < 3; ++warm) {
        if (!cycle())
            return 1;
    }
    // The app gives freed memory back once the person pauses: measure after such a pause.
    QTest::qWait(3000);
    const double before = residentMiB();
    for (int run = 0; run < 30; ++run) {
        if (!cycle()) {
            std::fprintf(stderr, "%s: the names were not shown\n", name);
            return 1;
        }
    }
    QTest::qWait(3000);
    const double growth = residentMiB() - before;
    std::printf("%s: %.1f MiB over 30 cycles (goal 5.0 MiB, ratio %.5f; resident %.0f MiB)\n", name, growth,
        growth / 5.0, before + growth);
    std::fflush(stdout);
    return 0;
}

} // namespace

int runHomeFrameBenchmarks(
    const std::function<bool(const char *)> &wanted, const char *size, const QString &folder, int files)
{
    const auto named = [size](const char *pattern) { return QByteArray(pattern).replace("%", size); };
    const QByteArray openName = named("open_%_frame");
    const QByteArray keystrokeName = named("keystroke_%_frame");
    const QByteArray pasteName = named("paste_1k_%_frame");
    const bool open = wanted(openName.constData());
    const bool keystroke = wanted(keystrokeName.constData());
    const bool paste = wanted(pasteName.constData());
    const bool pasteCycles = files == 100'000 && wanted("memory_paste_cycles");
    if (!open && !keystroke && !paste && !pasteCycles)
        return 0;
    const std::unique_ptr<HomeScene> scene = showHome(folder, files);
    if (!scene || !QTest::qWaitForWindowExposed(&scene->window)) {
        std::fprintf(stderr, "home frames: the home screen did not show\n");
        return 1;
    }
    if (scene->window.rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        std::fprintf(stderr, "home frames: drawn by a scene graph other than the software one\n");
    // The first opening, from the welcome view, also warms the page cache.
    if (answerPicker(*scene, "chooseFolderButton", scene->folder, [&] { return listDrawn(*scene); }) < 0) {
        std::fprintf(stderr, "home frames: the folder did not open\n");
        return 1;
    }
    int failures = 0;
    if (open)
        failures += benchOpen(*scene, openName.constData());
    if (keystroke)
        failures += benchKeystroke(*scene, keystrokeName.constData());
    if (paste)
        failures += benchPaste(*scene, pasteName.constData());
    if (pasteCycles)
        failures += benchPasteCycles(*scene, "memory_paste_cycles");
    return failures;
}

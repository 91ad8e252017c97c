#include "startbench.h"

#include "figures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Milliseconds from the start of the program to the end of the frame its self-test waits for (the last
// one it draws), and to its exit. The scene graph reports each frame it ends on standard error.
bool startOnce(Runs &toFrame, Runs &toExit)
{
    QTemporaryDir home;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A home of its own: no stored session, so the gate shows the sign-in card.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(
        QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.scenegraph.time.renderloop=true"));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    program.setProcessEnvironment(environment);
    double lastFrame = -1;
    QByteArray pending;
    QElapsedTimer timer;
    QEventLoop loop;
    QObject::connect(&program, &QProcess::readyReadStandardError, [&] {
        pending += program.readAllStandardError();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            if (pending.first(end).toLower().contains("frame rendered"))
                lastFrame = double(timer.nsecsElapsed()) / 1e6;
            pending.remove(0, end + 1);
        }
    });
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    timer.start();
    program.start(QStringLiteral(RAPIKO_FILE_PROGRAM), { QStringLiteral("--self-test") });
    loop.exec();
    const double exited = double(timer.nsecsElapsed()) / 1e6;
    if (program.state() != QProcess::NotRunning || program.exitCode() != 0 || lastFrame < 0) {
        program.kill();
        program.waitForFinished();
        std::fprintf(stderr, "start_to_first_frame: the self-test failed (exit %d)\n", program.exitCode());
        return false;
    }
    toFrame.add(lastFrame);
    toExit.add(exited);
    return true;
}

} // namespace

int runStartBenchmark(const std::function<bool(const char *)> &wanted)
{
    if (!wanted("start_to_first_frame"))
        return 0;
    Runs toFrame;
    Runs toExit;
    // The first start fills the page cache with the program's libraries.
    if (!startOnce(toFrame, toExit))
        return 1;
    toFrame = {};
    toExit = {};
    for (int run = 0; run < 7; ++run) {
        if (!startOnce(toFrame, toExit))
            return 1;
    }
    printAgainstGoal("start_to_first_frame", toFrame, 250.0);
    printFigure("start_to_exit", toExit);
    return 0;
}

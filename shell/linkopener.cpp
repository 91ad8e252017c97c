/*
 * Opens web addresses in the desktop's browser and records whether that failed. On Linux, open
 * starts the configured program (xdg-open by default) as an unparented QProcess. It sets failed
 * when the program cannot start or ends with a non-zero code. Elsewhere it takes the result of
 * QDesktopServices::openUrl. failed is reset at each open and changes only through setFailed,
 * which emits only on a real change.
 */
#include "linkopener.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcLinks, "rapiko.links")

QString &program()
{
    // One name shared by every LinkOpener, replaced only through setProgram.
    static QString name = QStringLiteral("xdg-open");
    return name;
}

} // namespace

LinkOpener::LinkOpener(QObject *parent)
    : QObject(parent)
{ }

void LinkOpener::setProgram(const QString &name)
{
    program() = name;
}

void LinkOpener::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    Q_EMIT failedChanged();
}

void LinkOpener::open(const QUrl &url)
{
    setFailed(false);
#if defined(Q_OS_LINUX)
    // Not parented: a browser that xdg-open runs in the foreground must outlive this screen, and a
    // process object destroyed while running would end it. It goes once it has ended.
    auto *process = new QProcess;
    // The process can outlive this object, so the handlers test the weak pointer before touching
    // it.
    QPointer<LinkOpener> self(this);
    connect(
        process, &QProcess::finished, process, [self, process, url](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            if (code == 0 && status == QProcess::NormalExit)
                return;
            qCWarning(lcLinks).noquote() << "nothing opened" << url.toDisplayString() << "(" << program()
                                         << "ended with" << code << ")";
            if (self)
                self->setFailed(true);
        });
    connect(process, &QProcess::errorOccurred, process, [self, process, url](QProcess::ProcessError error) {
        // A process that fails to start never emits finished, so this handler deletes it; any
        // other error is left to finished.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        qCWarning(lcLinks).noquote() << "nothing opened" << url.toDisplayString() << ":" << program()
                                     << "cannot start";
        if (self)
            self->setFailed(true);
    });
    // Output goes nowhere, since nothing here reads it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program(), { url.toString(QUrl::FullyEncoded) });
#else
    setFailed(!QDesktopServices::openUrl(url));
#endif
}

void LinkOpener::copy(const QUrl &url)
{
    QGuiApplication::clipboard()->setText(url.toString());
}

} // namespace Rapiko

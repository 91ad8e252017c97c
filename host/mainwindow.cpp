/*
 * Gives the window its size limits and icon, and brings it forward on request.
 */
#include "mainwindow.h"

#include <QIcon>

MainWindow::MainWindow()
{
    resize(1100, 760);
    setMinimumSize(QSize(720, 520));
    setIcon(QIcon(QStringLiteral(":/qt/qml/Rapiko/assets/rapiko_file_icon.png")));
}

void MainWindow::comeForward()
{
    // Clears only the minimized bit, keeping a maximized state.
    if (windowStates() & Qt::WindowMinimized)
        setWindowStates(windowStates() & ~Qt::WindowMinimized);
    show();
    raise();
    requestActivate();
}

#pragma once

#include <QQuickView>

// The program's one window. Its size and place are the host's; everything drawn inside it is App's.
class MainWindow : public QQuickView
{
    Q_OBJECT

public:
    MainWindow();

    // Brings the window forward, as when a second start of the program asks for it.
    void comeForward();
};

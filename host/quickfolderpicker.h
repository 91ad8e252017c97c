#pragma once

#include "folderpicker.h"

class QQuickView;

// The app's own folder dialog, shown over the app's window: for desktops that offer no folder dialog.
class QuickFolderPicker final : public Rapiko::FolderPicker
{
public:
    explicit QuickFolderPicker(QQuickView &window);

    QCoro::Task<std::optional<QString>> chooseFolder(QString title, QString initialFolder) override;

private:
    QQuickView &m_window;
};

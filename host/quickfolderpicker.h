#pragma once

#include "folderpicker.h"

class QQuickView;

// The toolkit's folder dialog, shown over the app's window.
class QuickFolderPicker final : public Rapiko::FolderPicker
{
public:
    explicit QuickFolderPicker(QQuickView &window);

    QCoro::Task<std::optional<QString>> chooseFolder(QString title, QString initialFolder) override;

private:
    QQuickView &m_window;
};

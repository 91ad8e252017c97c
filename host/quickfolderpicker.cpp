#include "quickfolderpicker.h"

#include "platformerror.h"

#include <QCoro/QCoroSignal>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QUrl>

#include <memory>

namespace {

// The dialog's answer as a typed signal: its own signals are declared by QML.
class DialogAnswer : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void accept() { Q_EMIT answered(true); }
    void reject() { Q_EMIT answered(false); }

Q_SIGNALS:
    void answered(bool accepted);
};

} // namespace

QuickFolderPicker::QuickFolderPicker(QQuickView &window)
    : m_window(window)
{ }

QCoro::Task<std::optional<QString>> QuickFolderPicker::chooseFolder(QString title, QString initialFolder)
{
    QQmlComponent component(m_window.engine());
    component.setData("import QtQuick.Dialogs\nFolderDialog {}\n", QUrl());
    const std::unique_ptr<QObject> dialog(component.create());
    if (!dialog)
        throw Rapiko::PlatformError(component.errorString().toStdString());
    // A child of the window while open, where a test can find it.
    dialog->setObjectName(QStringLiteral("folderPicker"));
    dialog->setParent(&m_window);
    dialog->setProperty("title", title);
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow *>(&m_window));
    if (!initialFolder.isEmpty())
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(initialFolder));

    DialogAnswer answer;
    QObject::connect(dialog.get(), SIGNAL(accepted()), &answer, SLOT(accept()));
    QObject::connect(dialog.get(), SIGNAL(rejected()), &answer, SLOT(reject()));
    QMetaObject::invokeMethod(dialog.get(), "open");
    const bool accepted = co_await qCoro(&answer, &DialogAnswer::answered);
    if (!accepted)
        co_return std::nullopt;
    const QUrl folder = dialog->property("selectedFolder").toUrl();
    co_return folder.isLocalFile() ? std::optional<QString>(folder.toLocalFile()) : std::nullopt;
}

#include "quickfolderpicker.moc"

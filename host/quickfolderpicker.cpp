#include "quickfolderpicker.h"

#include "platformerror.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QUrl>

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
    QQmlEngine *engine = m_window.engine();
    QQmlComponent component(engine);
    component.setData("import Rapiko\nRapikoFolderDialog {}\n", QUrl());
    // A child of the window while open, where a test can find it; the window may take it down with it.
    QPointer<QObject> dialog = component.beginCreate(engine->rootContext());
    if (!dialog)
        throw Rapiko::PlatformError(component.errorString().toStdString());
    dialog->setObjectName(QStringLiteral("folderPicker"));
    dialog->setParent(&m_window);
    dialog->setProperty("title", title);
    dialog->setProperty("startFolder", initialFolder);
    component.completeCreate();

    DialogAnswer answer;
    QObject::connect(dialog, SIGNAL(accepted()), &answer, SLOT(accept()));
    QObject::connect(dialog, SIGNAL(rejected()), &answer, SLOT(reject()));
    QObject::connect(dialog, &QObject::destroyed, &answer, &DialogAnswer::reject);
    QMetaObject::invokeMethod(dialog, "open");
    const bool accepted = co_await qCoro(&answer, &DialogAnswer::answered);
    if (!dialog)
        co_return std::nullopt;
    const QString folder = dialog->property("chosenFolder").toString();
    dialog->deleteLater();
    if (!accepted || folder.isEmpty())
        co_return std::nullopt;
    co_return folder;
}

#include "quickfolderpicker.moc"

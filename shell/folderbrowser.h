#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>

namespace Rapiko {

// What the app's own folder dialog shows: one folder and its sub-folders, listed off the interface thread.
// The folder shown is the one that is chosen; the sub-folders only lead further in.
class FolderBrowser : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString folder READ folder NOTIFY folderChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY folderChanged)
    Q_PROPERTY(bool canGoUp READ canGoUp NOTIFY folderChanged)
    Q_PROPERTY(QStringList subfolders READ subfolders NOTIFY listed)
    Q_PROPERTY(bool loading READ loading NOTIFY listed)
    // The folder could not be read: it shows no sub-folders, and can still be chosen.
    Q_PROPERTY(bool unreadable READ unreadable NOTIFY listed)

public:
    explicit FolderBrowser(QObject *parent = nullptr);

    QString folder() const { return m_folder; }
    QString folderName() const;
    bool canGoUp() const;
    QStringList subfolders() const { return m_subfolders; }
    bool loading() const { return m_loading; }
    bool unreadable() const { return m_unreadable; }

    // Shows path, or the home folder for an empty path.
    Q_INVOKABLE void open(const QString &path);
    // The sub-folder's place in the list, or -1.
    Q_INVOKABLE int indexOf(const QString &name) const { return int(m_subfolders.indexOf(name)); }
    Q_INVOKABLE void enter(const QString &name);
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void goHome();

Q_SIGNALS:
    void folderChanged();
    void listed();

private:
    QCoro::Task<> list(QString folder);

    QString m_folder;
    QStringList m_subfolders;
    bool m_loading = false;
    bool m_unreadable = false;
    // Only the newest listing lands: a person may leave a slow folder before it is read.
    quint64 m_generation = 0;
};

} // namespace Rapiko

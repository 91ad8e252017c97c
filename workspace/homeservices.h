#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace Rapiko {

class AppState;
class Clipboard;
class FileOperations;
class FolderLister;
class FolderPicker;
class MessageQueue;
class PreferencesStore;
class RunConfirmation;
class RunConfirmationDialog;

// Everything the home screen uses and does not own, handed over by the app's objects (or a test). A
// service that is null is not offered: no picker, nothing remembered, no messages shown.
struct HomeServices
{
    const AppState *language = nullptr;
    QPointer<MessageQueue> messages;
    FolderPicker *folderPicker = nullptr;
    PreferencesStore *preferences = nullptr;
    std::shared_ptr<const FolderLister> lister;
    std::shared_ptr<FileOperations> fileOperations;
    // What the run asks, and the view's side of it (the same object in the app).
    RunConfirmation *confirmation = nullptr;
    // Owned by the app's objects, which may destroy it before the home they made.
    QPointer<RunConfirmationDialog> question;
    Clipboard *clipboard = nullptr;
    // Opens a folder in the desktop's file manager; false when nothing could open it.
    std::function<bool(const QUrl &)> openUrl;
    // Where runs keep their journals, for an undo and for a run that did not end; none when empty.
    QString runJournalFolder;
};

} // namespace Rapiko

#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace Rapiko {

// The platform's dialog for choosing a folder.
class FolderPicker
{
public:
    virtual ~FolderPicker() = default;

    // Opens at initialFolder (empty: the dialog's own default). Nothing comes back when the user cancels.
    virtual QCoro::Task<std::optional<QString>> chooseFolder(QString title, QString initialFolder) = 0;
};

} // namespace Rapiko

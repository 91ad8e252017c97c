#pragma once

namespace Rapiko {

class FolderPicker;
class PreferencesStore;
class LinkReception;

// What the host hands App: the platform's services, owned by the host and alive as long as the window.
// Tests hand fakes the same way. A service the host does not offer stays null.
struct PlatformServices
{
    LinkReception *linkReception = nullptr;
    FolderPicker *folderPicker = nullptr;
    PreferencesStore *preferencesStore = nullptr;
};

} // namespace Rapiko

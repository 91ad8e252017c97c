#pragma once

#include "linkreception.h"
#include "platformservices.h"
#include "portalfolderpicker.h"
#include "quickfolderpicker.h"
#include "settingspreferencesstore.h"

#include <QQuickView>

// The platform services this host offers App. They live as long as the window.
struct HostServices
{
    explicit HostServices(QQuickView &window)
        : ownFolderPicker(window)
        , folderPicker(window, ownFolderPicker)
    { }

    Rapiko::LinkReception linkReception;
    // The desktop's folder dialog, else the app's own.
    QuickFolderPicker ownFolderPicker;
    PortalFolderPicker folderPicker;
    SettingsPreferencesStore preferencesStore;
};

// The hand-over of the host's services, in the order App expects them: link reception, folder picker,
// preferences store.
Rapiko::PlatformServices RegisterGeneratedPlugins(HostServices &host);

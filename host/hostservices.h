#pragma once

#include "linkreception.h"
#include "platformservices.h"
#include "quickfolderpicker.h"
#include "settingspreferencesstore.h"

class QQuickView;

// The platform services this host offers App. They live as long as the window.
struct HostServices
{
    explicit HostServices(QQuickView &window)
        : folderPicker(window)
    { }

    Rapiko::LinkReception linkReception;
    QuickFolderPicker folderPicker;
    SettingsPreferencesStore preferencesStore;
};

// The hand-over of the host's services, in the order App expects them: link reception, folder picker,
// preferences store.
Rapiko::PlatformServices RegisterGeneratedPlugins(HostServices &host);

/*
 * Hands out pointers to the host's services; they stay valid only while the HostServices object
 * lives.
 */
#include "hostservices.h"

Rapiko::PlatformServices RegisterGeneratedPlugins(HostServices &host)
{
    Rapiko::PlatformServices services;
    services.linkReception = &host.linkReception;
    services.folderPicker = &host.folderPicker;
    services.preferencesStore = &host.preferencesStore;
    return services;
}

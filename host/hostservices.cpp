#include "hostservices.h"

Rapiko::PlatformServices RegisterGeneratedPlugins(HostServices &host)
{
    Rapiko::PlatformServices services;
    services.linkReception = &host.linkReception;
    return services;
}

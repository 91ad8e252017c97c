#pragma once

#include "linkreception.h"
#include "platformservices.h"

// The platform services this host offers App. They live as long as the window.
struct HostServices
{
    Rapiko::LinkReception linkReception;
};

// The hand-over of the host's services, in the order App expects them: link reception, folder picker,
// preferences store.
Rapiko::PlatformServices RegisterGeneratedPlugins(HostServices &host);

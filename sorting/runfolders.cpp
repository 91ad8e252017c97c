/*
 * Closes whichever of the run's two folder handles were opened.
 */
#include "runfolders.h"

#include <unistd.h>

namespace Rapiko {

RunFolders::~RunFolders()
{
    if (m_destination >= 0)
        ::close(m_destination);
    if (m_source >= 0)
        ::close(m_source);
}

} // namespace Rapiko

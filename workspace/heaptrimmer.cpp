/*
 * A single-shot timer that every workDone call restarts, so the heap is trimmed only once the rest
 * interval passes without another call.
 */
#include "heaptrimmer.h"

#include <malloc.h>

namespace Rapiko {

HeapTrimmer::HeapTrimmer(std::chrono::milliseconds rest, QObject *parent)
    : QObject(parent)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(rest);
    connect(&m_rest, &QTimer::timeout, this, [] { ::malloc_trim(0); });
}

void HeapTrimmer::workDone()
{
    m_rest.start();
}

} // namespace Rapiko

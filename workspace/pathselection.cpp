/*
 * Keeps the selected paths in a set for lookups and in a list for selection order, and every
 * change updates both so that they hold the same paths.
 */
#include "pathselection.h"

namespace Rapiko {

bool PathSelection::insert(const QString &path)
{
    if (m_set.contains(path))
        return false;
    m_set.insert(path);
    m_order.append(path);
    return true;
}

bool PathSelection::remove(const QString &path)
{
    // The set's remove reports whether the path was there, so the list is scanned only when a path
    // was really removed.
    if (!m_set.remove(path))
        return false;
    m_order.removeOne(path);
    return true;
}

void PathSelection::insertAll(const QStringList &paths)
{
    for (const QString &path : paths)
        insert(path);
}

void PathSelection::removeAll(const QStringList &paths)
{
    bool removed = false;
    for (const QString &path : paths)
        removed |= m_set.remove(path);
    // One pass over the order, however many were removed.
    if (removed)
        m_order.removeIf([this](const QString &path) { return !m_set.contains(path); });
}

void PathSelection::clear()
{
    m_order.clear();
    m_set.clear();
}

} // namespace Rapiko

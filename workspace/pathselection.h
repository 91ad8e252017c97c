#pragma once

#include <QSet>
#include <QStringList>

namespace Rapiko {

// The selected files by full path, each once, in the order they were selected.
class PathSelection
{
public:
    bool contains(const QString &path) const { return m_set.contains(path); }
    qsizetype size() const { return m_set.size(); }
    bool isEmpty() const { return m_set.isEmpty(); }
    const QStringList &paths() const { return m_order; }

    // True when the selection changed.
    bool insert(const QString &path);
    bool remove(const QString &path);
    void insertAll(const QStringList &paths);
    void removeAll(const QStringList &paths);
    void clear();

private:
    QStringList m_order;
    QSet<QString> m_set;
};

} // namespace Rapiko

#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace Rapiko {

// Gives the heap's free pages back to the system once the screen has rested after large work. glibc keeps
// what a search freed in its threads' arenas, so without this the resident size only ever grows.
class HeapTrimmer : public QObject
{
    Q_OBJECT

public:
    explicit HeapTrimmer(std::chrono::milliseconds rest = std::chrono::seconds(2), QObject *parent = nullptr);

    // Work just freed memory: trim once nothing more has happened for the rest time.
    void workDone();

private:
    QTimer m_rest;
};

} // namespace Rapiko

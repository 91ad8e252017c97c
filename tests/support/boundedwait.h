#pragma once

// QCoro::waitFor with a time limit: a coroutine that never finishes stops its test within seconds, naming
// the line that waited, instead of holding it until ctest's timeout.

#include <QCoro/QCoroTask>
#include <QTimer>
#include <QtGlobal>

#include <chrono>
#include <source_location>
#include <utility>

namespace Rapiko {

inline constexpr std::chrono::milliseconds defaultWaitLimit = std::chrono::seconds(5);

template<typename Awaitable>
decltype(auto) boundedWait(Awaitable &&awaitable, std::chrono::milliseconds limit = defaultWaitLimit,
    std::source_location where = std::source_location::current())
{
    // The task cannot be abandoned midway (its frame still refers to the test's objects), so running out
    // of time ends the test program rather than only the test function.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [limit, where] {
        qFatal("%s:%u: the awaited coroutine did not finish within %lld ms", where.file_name(), where.line(),
            qlonglong(limit.count()));
    });
    deadline.start(limit);
    return QCoro::waitFor(std::forward<Awaitable>(awaitable));
}

} // namespace Rapiko

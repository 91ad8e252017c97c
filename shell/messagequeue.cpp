#include "messagequeue.h"

#include "appobjects.h"

#include <algorithm>

namespace Rapiko {

MessageQueue::MessageQueue(QObject *parent)
    : MessageQueue(defaultShowTime, defaultExitTime, parent)
{ }

MessageQueue *MessageQueue::create(QQmlEngine *engine, QJSEngine *)
{
    AppObjects *objects = AppObjects::of(engine);
    Q_ASSERT_X(objects, "MessageQueue", "build the AppObjects of this engine before loading QML");
    return objects ? objects->messages() : nullptr;
}

MessageQueue::MessageQueue(
    std::chrono::milliseconds showTime, std::chrono::milliseconds exitTime, QObject *parent)
    : QObject(parent)
    , m_showTime(showTime)
    , m_exitTime(exitTime)
{
    m_showTimer.setSingleShot(true);
    m_exitTimer.setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &MessageQueue::dismiss);
    connect(&m_exitTimer, &QTimer::timeout, this, [this] {
        m_leaving = false;
        if (m_pending.isEmpty()) {
            m_text = {};
            Q_EMIT currentChanged();
        } else {
            showNext();
        }
    });
}

void MessageQueue::show(const KeptText &text)
{
    m_pending.enqueue(text);
    Q_EMIT pendingCountChanged();
    if (!m_shown && !m_leaving)
        showNext();
}

void MessageQueue::retranslate()
{
    if (!m_text.isEmpty())
        Q_EMIT currentChanged();
}

void MessageQueue::dismiss()
{
    if (!m_shown)
        return;
    m_showTimer.stop();
    m_shown = false;
    m_leaving = true;
    Q_EMIT currentChanged(); // the text stays while the view fades it out
    m_exitTimer.start(m_exitTime);
}

void MessageQueue::showNext()
{
    if (m_pending.isEmpty())
        return;
    m_text = m_pending.dequeue();
    m_shown = true;
    Q_EMIT pendingCountChanged();
    Q_EMIT currentChanged();
    m_showTimer.start(readingTime(m_text.toString()));
}

// A long text stays longer, up to two and a half times the shortest time (4 to 10 seconds by default, as
// Material asks): about 60 characters are read in the shortest time.
std::chrono::milliseconds MessageQueue::readingTime(const QString &text) const
{
    const double lengths = std::clamp(double(text.size()) / 60.0, 1.0, 2.5);
    return std::chrono::milliseconds(qint64(double(m_showTime.count()) * lengths));
}

} // namespace Rapiko

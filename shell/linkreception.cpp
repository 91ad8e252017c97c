/*
 * Holds links until someone listens: deliver logs each link, keeps it while nobody has listened,
 * and emits it. listen replays and empties the kept links and then connects the receiver, so only
 * the first listener gets the kept ones.
 */
#include "linkreception.h"

#include "accountlink.h"

#include <QLoggingCategory>

namespace Rapiko {

namespace {

Q_LOGGING_CATEGORY(lcLinks, "rapiko.links")

} // namespace

void LinkReception::deliver(const QUrl &link)
{
    qCInfo(lcLinks).noquote() << "link received:" << linkForLog(link);
    if (!m_heard)
        m_kept.append(link);
    Q_EMIT linkReceived(link);
}

void LinkReception::listen(QObject *context, std::function<void(const QUrl &)> receiver)
{
    const QList<QUrl> kept = std::exchange(m_kept, {});
    m_heard = true;
    for (const QUrl &link : kept)
        receiver(link);
    connect(this, &LinkReception::linkReceived, context, std::move(receiver));
}

} // namespace Rapiko

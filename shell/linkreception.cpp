#include "linkreception.h"

namespace Rapiko {

void LinkReception::deliver(const QUrl &link)
{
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

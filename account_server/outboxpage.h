#pragma once

#include "outbox.h"

namespace httplib {
class Server;
}

namespace accountserver {

// GET /outbox (a page, newest first, links clickable) and GET /outbox.json, for callers on this machine only:
// the links in these mails sign their holder in.
void registerOutboxPage(httplib::Server &server, const Outbox &outbox);

std::string renderOutboxPage(const std::vector<OutboxMail> &mails);

} // namespace accountserver

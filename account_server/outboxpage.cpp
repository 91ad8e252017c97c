/*
 * Serves the outbox as an HTML page and as a JSON list. Both handlers answer 403 to a peer whose
 * address is not loopback. Otherwise they read up to 200 of the newest mails and mark the answer
 * no-store. The Outbox is captured by reference and must outlive the server. This checks the
 * connecting address, while HostGate checks the Host name.
 */
#include "outboxpage.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace accountserver {

namespace {
// The cap applies to both routes.
constexpr std::size_t listedMails = 200;

// Quotes are escaped as well, because the link is also placed inside an href attribute.
std::string escapeHtml(std::string_view text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool fromThisMachine(const httplib::Request &request)
{
    const std::string &address = request.remote_addr;
    return address.rfind("127.", 0) == 0 || address == "::1" || address == "::ffff:127.0.0.1";
}
} // namespace

std::string renderOutboxPage(const std::vector<OutboxMail> &mails)
{
    // The page reloads itself every 5 seconds, so new mails appear without user action.
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta http-equiv=\"refresh\" content=\"5\"><title>Outbox</title>"
                       "<style>body{font-family:sans-serif;max-width:50em;margin:2em auto;padding:0 1em}"
                       "article{border-bottom:1px solid #ccc;padding:.8em 0}small{color:#666}"
                       "a{word-break:break-all}</style></head><body>\n<h1>Outbox</h1>\n"
                       "<p>E-mails of the local account service, newest first. Nothing is sent.</p>\n";
    if (mails.empty())
        html += "<p><em>No e-mails yet.</em></p>\n";
    for (const OutboxMail &mail : mails) {
        // Every mail field is escaped before it enters the markup.
        html += "<article><h2>" + escapeHtml(mail.subject) + "</h2><small>To " + escapeHtml(mail.to) + " at "
            + escapeHtml(formatRfc3339(mail.createdAt)) + "</small><p><a href=\"" + escapeHtml(mail.link)
            + "\">" + escapeHtml(mail.link) + "</a></p></article>\n";
    }
    html += "</body></html>\n";
    return html;
}

void registerOutboxPage(httplib::Server &server, const Outbox &outbox)
{
    server.Get("/outbox", [&outbox](const httplib::Request &request, httplib::Response &response) {
        if (!fromThisMachine(request)) {
            response.status = 403;
            response.set_content("The outbox is only shown on this machine.\n", "text/plain; charset=utf-8");
            return;
        }
        // no-store keeps sign-in links out of browser and proxy caches.
        response.set_header("Cache-Control", "no-store");
        response.set_content(renderOutboxPage(outbox.newestFirst(listedMails)), "text/html; charset=utf-8");
    });

    server.Get("/outbox.json", [&outbox](const httplib::Request &request, httplib::Response &response) {
        if (!fromThisMachine(request)) {
            response.status = 403;
            response.set_content(
                R"({"message":"The outbox is only shown on this machine."})", "application/json");
            return;
        }
        // ordered_json keeps each entry's keys in the order written below.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const OutboxMail &mail : outbox.newestFirst(listedMails)) {
            list.push_back(
                { { "id", mail.id }, { "created_at", formatRfc3339(mail.createdAt) }, { "to", mail.to },
                    { "subject", mail.subject }, { "type", mail.kind }, { "link", mail.link } });
        }
        response.set_header("Cache-Control", "no-store");
        response.set_content(list.dump(), "application/json");
    });
}

} // namespace accountserver

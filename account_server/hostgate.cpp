/*
 * Decides whether a request may be answered under the Host name it carries. HostGate reads its
 * bind address once, at construction. On each request, passes checks the path and the Host header,
 * and on refusal it fills the response with a 421 and a JSON message. isLoopbackName is also used
 * at start-up to warn about a bind beyond this machine.
 */
#include "hostgate.h"

#include <httplib.h>

#include <arpa/inet.h>

namespace accountserver {

namespace {
bool isLocalOnlyPath(const std::string &path)
{
    // Exact matches only, so "/outbox/" or "/outbox.html" fall under the general rule.
    return path == "/outbox" || path == "/outbox.json";
}

// The name part of a Host header: brackets kept for IPv6, the port dropped.
std::string_view hostName(std::string_view host)
{
    // "[::1]:8080" gives "[::1]"; a "[" with no closing "]" returns the whole text unchanged.
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        return close == std::string_view::npos ? host : host.substr(0, close + 1);
    }
    // "localhost:54321" gives "localhost"; with no colon, find yields npos and the whole text is
    // kept.
    return host.substr(0, host.find(':'));
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}
} // namespace

bool isLoopbackName(std::string_view host)
{
    const std::string name = lower(host);
    // The trailing-dot form is the fully qualified spelling of the same name.
    if (name == "localhost" || name == "localhost.")
        return true;
    if (name == "::1" || name == "[::1]")
        return true;
    in_addr address {};
    // inet_pton takes only the dotted-quad form, so "127.1" or "0x7f.1" are not loopback here.
    return inet_pton(AF_INET, name.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

// True when the service listens on a loopback name; then every path needs a loopback Host.
HostGate::HostGate(const std::string &bindAddress)
    : m_everyPath(isLoopbackName(bindAddress))
{ }

bool HostGate::passes(const httplib::Request &request, httplib::Response &response) const
{
    // Bound beyond loopback, only the outbox paths are held to the Host rule.
    if (!m_everyPath && !isLocalOnlyPath(request.path))
        return true;
    // An absent Host header gives an empty name, which is not loopback, so it is refused.
    if (isLoopbackName(hostName(request.get_header_value("Host"))))
        return true;
    // 421 Misdirected Request, with the connection closed after the answer.
    response.status = 421;
    response.set_header("Connection", "close");
    response.set_content(R"({"message":"This service answers only under a loopback name such as localhost"})",
        "application/json; charset=utf-8");
    return false;
}

} // namespace accountserver

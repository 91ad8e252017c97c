/*
 * Screens each request's framing before its body is read. It refuses any Transfer-Encoding, a
 * POST, PUT or PATCH without Content-Length, and any Content-Encoding other than identity, each
 * with a small JSON refusal written by refuse.
 */
#include "bodyframinggate.h"

#include <httplib.h>

namespace accountserver {

namespace {
void refuse(httplib::Response &response, int status, const char *message)
{
    response.status = status;
    // Closing the connection means the body bytes the client still sends are never parsed as a
    // next request.
    response.set_header("Connection", "close");
    response.set_content(std::string(R"({"message":")") + message + "\"}", "application/json; charset=utf-8");
}

// Lower-cases ASCII letters only, so "IDENTITY" passes. An absent header reads as empty and counts
// as identity.
bool isIdentity(std::string coding)
{
    for (char &c : coding)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return coding.empty() || coding == "identity";
}
} // namespace

bool passesBodyFramingGate(const httplib::Request &request, httplib::Response &response)
{
    // Without a length the library would read a POST, PUT or PATCH body until the client closes.
    const bool bodyExpected
        = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    if (request.has_header("Transfer-Encoding") || (bodyExpected && !request.has_header("Content-Length"))) {
        refuse(response, 411, "A request body needs a Content-Length");
        return false;
    }
    if (!isIdentity(request.get_header_value("Content-Encoding"))) {
        refuse(response, 415, "Compressed request bodies are not accepted");
        return false;
    }
    return true;
}

} // namespace accountserver

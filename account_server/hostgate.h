#pragma once

#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace accountserver {

// True for "localhost", 127.0.0.0/8 and ::1, with or without brackets.
bool isLoopbackName(std::string_view host);

// A web page can point any name at 127.0.0.1 (DNS rebinding) and then read this service's answers as its own
// origin; its requests still carry that name in Host. Pages that show what only this machine may read are
// therefore answered only under a loopback name, and so is everything when the service listens on loopback
// alone. Bound beyond loopback, the API answers any name, as the hosted service does.
class HostGate
{
public:
    explicit HostGate(const std::string &bindAddress);

    // Writes a refusal and returns false for a request whose Host the path may not be reached under.
    bool passes(const httplib::Request &request, httplib::Response &response) const;

private:
    bool m_everyPath;
};

} // namespace accountserver

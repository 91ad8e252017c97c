#pragma once

#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace accountserver {

// The hosted API gateway's check: every /auth/v1 and /rest/v1 request carries the publishable key in an
// "apikey" header or parameter, except the e-mail link that a browser opens. Writes the gateway's refusal and
// returns false when the key is missing or wrong.
bool passesApiKeyGate(const httplib::Request &request, httplib::Response &response, const std::string &key);

} // namespace accountserver

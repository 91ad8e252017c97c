#pragma once

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace accountserver {

// Request bodies come with a Content-Length, so the body limit holds before a byte is read: the HTTP library
// reads chunked, compressed and unframed request bodies whole, past any limit. Writes the refusal (411 or
// 415, and the connection closes, leaving the unread body behind) and returns false otherwise.
bool passesBodyFramingGate(const httplib::Request &request, httplib::Response &response);

} // namespace accountserver

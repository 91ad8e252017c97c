#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib {
struct Request;
}

namespace accountserver {

using UrlParams = std::vector<std::pair<std::string, std::string>>;

// Form encoding as the hosted service writes it: space as '+', all but [A-Za-z0-9._~-] percent-encoded,
// keys sorted (values of one key keep their order).
std::string formEncode(std::string_view text);
std::string encodeParams(UrlParams params);

// Where e-mail links may lead: the site address, and any address with its scheme and host and without control
// characters.
class RedirectPolicy
{
public:
    explicit RedirectPolicy(std::string siteUrl);

    bool allows(std::string_view url) const;

    // The first allowed of the request's "redirect_to" header, its "redirect_to" parameter and its Referer;
    // the site address when none is allowed.
    std::string resolve(const httplib::Request &request) const;

    const std::string &siteUrl() const { return m_siteUrl; }

private:
    std::string m_siteUrl;
};

// "<redirect>?code=<code>", merged into the redirect's own query.
std::string redirectWithCode(const std::string &redirect, const std::string &code);

// "<redirect>#access_token=…&…&type=<type>" for the implicit flow.
std::string redirectWithSession(const std::string &redirect, UrlParams session);

// error, error_code and error_description in the fragment, and for PKCE links also in the query.
std::string redirectWithError(const std::string &redirect, int status, const std::string &code,
    const std::string &description, bool pkce);

} // namespace accountserver

/*
 * Builds and checks the redirect addresses of e-mail links. RedirectPolicy::allows compares a
 * candidate's scheme, host and port, as read by originOf, with those of the site address, and
 * resolve picks the first allowed candidate from a request. The redirectWith functions split a
 * redirect with splitUrl, read its query with parseParams, replace keys with setParam and write it
 * back with encodeParams. Because encodeParams sorts the keys, the output does not depend on the
 * input's order.
 */
#include "redirects.h"

#include "textsplit.h"

#include <httplib.h>

#include <algorithm>
#include <map>

namespace accountserver {

namespace {

struct UrlParts
{
    std::string base; // scheme, authority and path
    std::string query;
    std::string fragment;
    bool hasFragment = false;
};

// The fragment is cut first, so a '?' inside it is not taken for the query: 'a/cb?x=1#y?z' gives
// base 'a/cb', query 'x=1' and fragment 'y?z'.
UrlParts splitUrl(std::string_view url)
{
    UrlParts parts;
    const std::size_t hash = url.find('#');
    if (hash != std::string_view::npos) {
        parts.fragment = url.substr(hash + 1);
        parts.hasFragment = true;
        url = url.substr(0, hash);
    }
    const std::size_t question = url.find('?');
    parts.base = url.substr(0, question);
    if (question != std::string_view::npos)
        parts.query = url.substr(question + 1);
    return parts;
}

UrlParams parseParams(const std::string &query)
{
    UrlParams params;
    // Empty pieces from '&&' or a trailing '&' are skipped. A piece without '=' becomes a key with
    // an empty value, and both halves are decoded with '+' read as a space.
    for (const std::string_view part : split(query, '&')) {
        if (part.empty())
            continue;
        const std::string pair(part);
        const std::size_t equals = pair.find('=');
        params.emplace_back(httplib::detail::decode_url(pair.substr(0, equals), true),
            equals == std::string::npos ? std::string()
                                        : httplib::detail::decode_url(pair.substr(equals + 1), true));
    }
    return params;
}

// Drops every existing pair with the key before appending, so 'code=a&code=b' ends as one code
// pair.
void setParam(UrlParams &params, const std::string &key, const std::string &value)
{
    params.erase(std::remove_if(params.begin(), params.end(), [&](const auto &p) { return p.first == key; }),
        params.end());
    params.emplace_back(key, value);
}

std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return out;
}

struct Origin
{
    std::string scheme;
    std::string host;
    std::string port;
    bool valid = false;
};

Origin originOf(std::string_view url)
{
    Origin origin;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return origin;
    origin.scheme = lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return origin; // credentials in a redirect are never ours
    // A ':' followed by ']' lies inside an IPv6 literal, so '[::1]' keeps its colons while
    // '[::1]:3000' splits off port '3000'.
    std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        origin.port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
    }
    origin.host = lower(authority);
    origin.valid = !origin.host.empty();
    return origin;
}

bool isLoopback(const std::string &host)
{
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

// Statuses not listed, such as 429, give no OAuth error name, and the caller then sets only
// error_code and error_description.
const char *oauthErrorFor(int status)
{
    switch (status) {
    case 400:
        return "invalid_request";
    case 401:
        return "unauthorized_client";
    case 403:
        return "access_denied";
    case 500:
        return "server_error";
    case 503:
        return "temporarily_unavailable";
    default:
        return nullptr;
    }
}

} // namespace

std::string formEncode(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
            || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string encodeParams(UrlParams params)
{
    // The stable sort on the key alone keeps repeated keys in their given order:
    // [(b,1),(a,2),(b,0)] gives 'a=2&b=1&b=0'.
    std::stable_sort(
        params.begin(), params.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::string out;
    for (const auto &[key, value] : params) {
        if (!out.empty())
            out += '&';
        out += formEncode(key) + '=' + formEncode(value);
    }
    return out;
}

RedirectPolicy::RedirectPolicy(std::string siteUrl)
    : m_siteUrl(std::move(siteUrl))
{ }

bool RedirectPolicy::allows(std::string_view url) const
{
    // A control character would end the Location header early or make it unwritable after the link's token
    // was spent.
    const bool hasControl
        = std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (url.empty() || hasControl)
        return false;
    // The site address is parsed on each call; if it does not parse, nothing is allowed.
    const Origin site = originOf(m_siteUrl);
    const Origin candidate = originOf(url.substr(0, url.find('#')));
    if (!site.valid || !candidate.valid || site.scheme != candidate.scheme || site.host != candidate.host)
        return false;
    return site.port == candidate.port || isLoopback(site.host);
}

std::string RedirectPolicy::resolve(const httplib::Request &request) const
{
    // Absent headers and parameters arrive as empty strings, which allows rejects, so the next
    // candidate is tried.
    for (const std::string &candidate : { request.get_header_value("redirect_to"),
             request.get_param_value("redirect_to"), request.get_header_value("Referer") }) {
        if (allows(candidate))
            return candidate;
    }
    return m_siteUrl;
}

std::string redirectWithCode(const std::string &redirect, const std::string &code)
{
    UrlParts parts = splitUrl(redirect);
    UrlParams query = parseParams(parts.query);
    setParam(query, "code", code);
    std::string url = parts.base + "?" + encodeParams(query);
    if (parts.hasFragment)
        url += "#" + parts.fragment;
    return url;
}

std::string redirectWithSession(const std::string &redirect, UrlParams session)
{
    // The empty 'sb' key joins the session keys in the sorted fragment.
    session.emplace_back("sb", "");
    return redirect + "#" + encodeParams(std::move(session));
}

std::string redirectWithError(const std::string &redirect, int status, const std::string &code,
    const std::string &description, bool pkce)
{
    UrlParts parts = splitUrl(redirect);
    UrlParams query = parseParams(parts.query);
    UrlParams fragment;
    if (const char *error = oauthErrorFor(status)) {
        setParam(query, "error", error);
        fragment.emplace_back("error", error);
    }
    setParam(query, "error_code", code);
    setParam(query, "error_description", description);
    fragment.emplace_back("error_code", code);
    fragment.emplace_back("error_description", description);
    fragment.emplace_back("sb", "");

    std::string url = parts.base;
    // Without PKCE the redirect's query is kept byte for byte and the error goes only into the
    // fragment. In both cases the redirect's own fragment is replaced.
    const std::string encodedQuery = pkce ? encodeParams(query) : parts.query;
    if (!encodedQuery.empty())
        url += "?" + encodedQuery;
    return url + "#" + encodeParams(fragment);
}

} // namespace accountserver

// Parsing with libcurl's own URL parser, so the host checked is the host libcurl will connect to.
#include "engine/net/url_policy.h"

#include <curl/curl.h>

namespace engine {
namespace {

// Decides whether an address may be used: libcurl splits it, CheckUrl copies the parts out and
// tests them in order, and the first rule that fails sets the refusal. An unset refusal means the
// address is accepted.
std::string Part(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
    std::string result = text;
    curl_free(text);
    return result;
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    // The match is exact, so other loopback addresses do not pass. libcurl returns an IPv6 host in
    // brackets; the bare form covers one written without them.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

UrlCheck CheckUrl(const std::string& url, bool allowLoopbackHttp) {
    UrlCheck check;
    CURLU* parsed = curl_url();
    if (!parsed || curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        if (parsed) curl_url_cleanup(parsed);
        check.refusal = "not a valid address";
        check.logText = "(invalid address)";
        return check;
    }
    const std::string scheme = Part(parsed, CURLUPART_SCHEME);
    const std::string host = Part(parsed, CURLUPART_HOST);
    const std::string port = Part(parsed, CURLUPART_PORT);
    const std::string path = Part(parsed, CURLUPART_PATH);
    const bool hasUser = !Part(parsed, CURLUPART_USER).empty();
    curl_url_cleanup(parsed);
    // Built from chosen parts before the tests, so a refused address can be logged too, without
    // its user name or password.
    check.logText = scheme + "://" + host + (port.empty() ? "" : ":" + port) + path;
    check.protocol = scheme;
    // Tested before the scheme, so credentials refuse an https address as well.
    if (hasUser) check.refusal = "credentials in an address are not sent";
    else if (scheme == "https") return check;
    else if (scheme != "http") check.refusal = "only https addresses are used";
    else if (!allowLoopbackHttp) check.refusal = "http is not allowed (https only)";
    else if (!IsLoopbackHost(host)) check.refusal = "http is allowed only to loopback";
    return check;
}

}  // namespace engine

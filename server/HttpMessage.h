#pragma once
// One HTTP request as the handlers see it, and the answer they fill in. Only
// what the endpoints and the console use: the head is already checked against
// the server's limits when a handler gets it.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lollan::server {

using HttpParams = std::multimap<std::string, std::string>;

struct HttpRequest {
    std::string method;
    std::string path;   // decoded, without the query
    HttpParams params;  // the query's values, then a form body's
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string remoteAddress;  // the peer, or the address a trusted proxy forwarded

    // The first value of a header (names compare without case), or "".
    std::string header(std::string_view name) const;
    bool hasParam(const std::string& name) const { return params.count(name) > 0; }
    // The first value of a query or form value, or "".
    std::string param(const std::string& name) const;
};

struct HttpResponse {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string contentType;

    void setHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    void setContent(std::string text, std::string type) {
        body = std::move(text);
        contentType = std::move(type);
    }
};

// "a=1&b=x%20y" into `out`, percent escapes and '+' decoded as a form does.
void parseQueryText(std::string_view text, HttpParams& out);
// An IPv4 or IPv6 address in the form the server compares peers in, or "".
std::string canonicalIpAddress(std::string_view text);
// Percent escapes decoded; '+' too when `plusIsSpace`. A broken escape stays as it is.
std::string decodePercent(std::string_view text, bool plusIsSpace);

}  // namespace lollan::server

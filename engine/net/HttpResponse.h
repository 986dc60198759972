#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The outcome of an HttpRequest.
//
// succeeded means the transfer completed: a full response, whatever its
// status, was received within the time and size limits. An HTTP error status
// (404, 500...) still succeeds; callers check statusCode (isHttpOk() for
// 2xx). When the transfer failed (no connection, DNS failure, timeout, TLS
// failure, body too large, bad request) succeeded is false, errorText says
// why, and statusCode is the status seen before the failure or 0.
struct HttpResponse {
    std::string url;
    std::string tag;
    bool succeeded = false;
    long statusCode = 0;
    std::string body;  // raw bytes
    // in arrival order, names as the server wrote them, values trimmed
    std::vector<std::pair<std::string, std::string>> headers;
    std::string errorText;

    bool isHttpOk() const { return succeeded && statusCode >= 200 && statusCode < 300; }
    // the value of the first header of that name (case-insensitive); empty when absent
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

}  // namespace engine

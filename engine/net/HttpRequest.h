#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/HttpResponse.h"

namespace engine {

// One HTTP request for the HttpClient. The body is raw bytes; headers are
// whole "Name: value" lines. Both timeouts are in seconds; a value that is
// not positive takes the default.
struct HttpRequest {
    enum class Method { Get, Post };
    using Callback = std::function<void(const HttpResponse&)>;

    static constexpr double kDefaultConnectTimeout = 10.0;
    static constexpr double kDefaultTimeout = 30.0;

    std::string url;
    Method method = Method::Get;
    std::vector<std::string> headers;
    std::string body;  // sent with Post only
    std::string tag;   // copied into the response
    double connectTimeoutSeconds = kDefaultConnectTimeout;
    double timeoutSeconds = kDefaultTimeout;  // the whole transfer
    Callback callback;                        // runs on the game thread; may be empty
};

const char* httpMethodName(HttpRequest::Method method);

}  // namespace engine

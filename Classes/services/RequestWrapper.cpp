/*
 * Builds POST requests for two servers and reduces every outcome to a flag and a body. Both entry
 * points form a URL and pass through post, which gives the request to the HTTP client and checks
 * the answer. A missing address or a failed compression is expressed as an empty URL, so the
 * caller learns of it through the same callback as a network failure. The timeout is shared by
 * both servers and read when a request is built.
 */
#include "services/RequestWrapper.h"

#include <zlib.h>

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/PlatformSettings.h"

namespace {

const char* const kTag = "RequestWrapper";

double timeoutSeconds = RequestWrapper::kRequestTimeoutSeconds;

void post(const std::string& url, std::vector<std::string> headers, std::string body, const std::string& tag,
          RequestWrapper::Callback callback) {
    engine::HttpRequest request;
    // an empty URL fails in the client like an unreachable server
    request.url = url;
    request.method = engine::HttpRequest::Method::Post;
    request.headers = std::move(headers);
    request.body = std::move(body);
    request.tag = tag;
    request.connectTimeoutSeconds = RequestWrapper::kConnectTimeoutSeconds;
    request.timeoutSeconds = timeoutSeconds;
    // The callback moves into the closure because the answer arrives after post has returned.
    request.callback = [callback = std::move(callback)](const engine::HttpResponse& response) {
        bool ok = response.isHttpOk();
        if (!ok) {
            ENGINE_LOGW(kTag, "%s failed (status %ld)", response.tag.c_str(), response.statusCode);
        } else if (response.body.empty() || response.body.size() > RequestWrapper::kMaxAnswerBytes) {
            // An empty body fails even with a 2xx status. A body of exactly 1048576 bytes passes;
            // one byte more fails.
            ENGINE_LOGW(kTag, "%s answered a body of %zu bytes", response.tag.c_str(), response.body.size());
            ok = false;
        }
        // A failed request passes an empty string, so an error page's text cannot be taken for an
        // answer. An empty callback is skipped, since calling it would throw.
        if (callback) callback(ok, ok ? response.body : std::string());
    };
    if (url.empty()) ENGINE_LOGW(kTag, "no server address set for %s", tag.c_str());
    engine::HttpClient::getInstance()->send(std::move(request));
}

}  // namespace

void RequestWrapper::SetTimeoutSeconds(double seconds) {
    // NaN also gives the default, because its comparison with 0 is false.
    timeoutSeconds = seconds > 0.0 ? seconds : kRequestTimeoutSeconds;
}

double RequestWrapper::GetTimeoutSeconds() { return timeoutSeconds; }

bool RequestWrapper::EncodeGameBody(const std::string& json, std::string& out) {
    out.clear();
    // compressBound gives the worst-case size, so the buffer cannot be too small. size goes in as
    // the capacity and comes back as the length used, which is why packed is cut afterwards.
    uLongf size = compressBound(static_cast<uLong>(json.size()));
    std::string packed(size, '\0');
    const int result =
        compress2(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(json.data()),
                  static_cast<uLong>(json.size()), Z_DEFAULT_COMPRESSION);
    if (result != Z_OK) return false;
    packed.resize(size);
    out = engine::crypto::base64Encode(packed);
    return true;
}

std::string RequestWrapper::UrlFor(const std::string& base, const std::string& path, const std::string& operation) {
    std::string root = base;
    while (!root.empty() && root.back() == '/') root.pop_back();
    // A base made only of slashes counts as unset. Otherwise "host//" with "/b1.0/" and "ping"
    // gives "host/b1.0/ping"; the path brings its own leading slash.
    if (root.empty()) return std::string();
    return root + path + operation;
}

void RequestWrapper::PostGameServer(const std::string& operation, const std::string& json, Callback callback) {
    std::string body;
    if (!EncodeGameBody(json, body)) {
        ENGINE_LOGE(kTag, "cannot compress the body of %s", operation.c_str());
        // An empty body marks the failure for the URL choice below. Successful compression cannot
        // look the same, as even empty input gives a few bytes of zlib stream.
        body.clear();
    }
    const std::string base = engine::PlatformSettings::getInstance()->get(kGameServerSetting);
    // a body that could not be built is not sent: the empty URL fails the request
    const std::string url = body.empty() ? std::string() : UrlFor(base, kGameServerPath, operation);
    // The body is moved away here, so the URL that depends on it has to be settled before.
    post(url, {"Content-Type: text/plain", "Content-Encoding: deflate"}, std::move(body), operation,
         std::move(callback));
}

void RequestWrapper::PostSupportServer(const std::string& operation, const std::string& json, Callback callback) {
    const std::string base = engine::PlatformSettings::getInstance()->get(kSupportServerSetting);
    post(UrlFor(base, kSupportServerPath, operation), {"Content-Type: application/json"}, json, operation,
         std::move(callback));
}

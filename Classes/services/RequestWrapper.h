#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The HTTP request layer of the network client. The game server takes POSTs
// under "/1.1/604918273650281/<operation>" whose body is the JSON text
// compressed as one zlib stream and Base64-encoded; the customer-service
// server takes JSON POSTs under "/b1.0/<operation>". The base addresses come
// from the platform settings; with none set a request fails in a later frame
// like a network failure. Answers reach the callback on the game thread.
class RequestWrapper {
public:
    // ok: a 2xx answer with a non-empty body of at most kMaxAnswerBytes
    using Callback = std::function<void(bool ok, const std::string& body)>;

    static constexpr const char* kGameServerSetting = "game_server_url";
    static constexpr const char* kSupportServerSetting = "support_server_url";
    static constexpr const char* kGameServerPath = "/1.1/604918273650281/";
    static constexpr const char* kSupportServerPath = "/b1.0/";
    static constexpr double kConnectTimeoutSeconds = 10.0;
    static constexpr double kRequestTimeoutSeconds = 15.0;
    static constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

    // the whole-transfer timeout of later requests; not positive: the default
    static void SetTimeoutSeconds(double seconds);
    static double GetTimeoutSeconds();

    static void PostGameServer(const std::string& operation, const std::string& json, Callback callback);
    static void PostSupportServer(const std::string& operation, const std::string& json, Callback callback);

    // zlib stream at the default level, then Base64; false when zlib fails
    static bool EncodeGameBody(const std::string& json, std::string& out);
    // base (trailing '/' dropped) + path + operation; empty when base is empty
    static std::string UrlFor(const std::string& base, const std::string& path, const std::string& operation);

    RequestWrapper() = delete;
};

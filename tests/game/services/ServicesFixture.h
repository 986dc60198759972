/*
 * Lets service tests run against a real socket and faked platform calls instead of a live server
 * and device. A test hands RawHttpServer a handler, sends its traffic to baseUrl() and later reads
 * requests(); the server's own thread reads a request, stores it and only then asks the handler
 * what to reply. Platform methods are replaced through the bridge, either with a fixed answer or
 * with a recorder that fills lists in the fixture. ServicesTest clears settings around each test,
 * so a test sets its server address after SetUp has run.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/bridge/PlatformBridge.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/FreshStateTest.h"
#include "services/RequestWrapper.h"
#include "services/platform/PlatformMethods.h"

namespace services_test {

struct RawRequest {
    std::string method;
    std::string path;
    // A header sent twice keeps its last value, because parseHead assigns by name.
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct RawReply {
    int status = 200;
    std::string body;
    // Waited in steps of 10 ms, so 25 means three sleeps, about 30 ms.
    int delayMs = 0;
    // The request is still recorded and the handler still runs; the client just sees the
    // connection close after the delay.
    bool closeWithoutAnswer = false;
};

// A minimal HTTP/1.1 server on 127.0.0.1 and an ephemeral port, one
// connection at a time, on its own thread. It hands request bodies over
// exactly as sent (the game server's bodies are tagged "deflate" but are
// Base64 text, which a server that inflates tagged bodies would refuse).
class RawHttpServer {
public:
    using Handler = std::function<RawReply(const RawRequest&)>;

    // The socket is bound and listening before the thread starts, so a client may connect as soon
    // as the constructor returns. The thread is started in the body, when the mutex and the list
    // declared after it already exist.
    explicit RawHttpServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // The port stays 0 here, which asks the system for a free one; getsockname then reads back
        // which one it chose.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 8);
        thread_ = std::thread([this] { serve(); });
    }
    // The flag must be set before the join, or the thread would never leave its loops. The
    // listener is closed last because the thread polls it until it ends. A handler that is still
    // running has to return first.
    ~RawHttpServer() {
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<RawRequest> requests() const {
        // Returns a copy made under the lock, as the server thread may be appending at the same
        // time.
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    // Wakes every 20 ms to look at the stop flag, so a silent client or an idle listener cannot
    // hold up the destructor for long. False means stopping or a failed poll, and the callers then
    // give up.
    bool waitReadable(int fd) {
        while (!stopping_) {
            pollfd entry{fd, POLLIN, 0};
            const int ready = ::poll(&entry, 1, 20);
            if (ready > 0) return true;
            if (ready < 0) return false;
        }
        return false;
    }

    void serve() {
        while (waitReadable(listener_)) {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            handle(fd);
            ::close(fd);
        }
    }

    // Serves a single request per connection. A client that leaves before its request is whole is
    // dropped without being recorded, and the handler never hears of it.
    void handle(int fd) {
        std::string data;
        std::size_t headerEnd = std::string::npos;
        char buffer[65536];
        std::size_t wanted = 0;
        RawRequest request;
        // reads until the request is whole, the client leaves or the server stops
        for (;;) {
            // The 4 is the blank line that ends the head. With a head of 100 bytes and a
            // Content-Length of 20, reading stops once 124 bytes are there. Without a
            // Content-Length the head alone completes the request and the body is empty.
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
            if (!waitReadable(fd)) return;
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            data.append(buffer, static_cast<std::size_t>(got));
            // Searches all the data gathered so far, so a blank line split between two reads is
            // still found.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                parseHead(data.substr(0, headerEnd), request);
                auto length = request.headers.find("content-length");
                wanted = length != request.headers.end() ? std::stoul(length->second) : 0;
            }
        }
        if (headerEnd == std::string::npos) return;
        request.body = data.substr(headerEnd + 4, wanted);
        {
            // The lock is released before the handler is called, so a handler may call requests()
            // without a deadlock and will find the current request in the list.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        const RawReply reply = handler_(request);
        // Sleeps in short slices so that stopping the server cuts a long delay short.
        for (int waited = 0; waited < reply.delayMs && !stopping_; waited += 10) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (reply.closeWithoutAnswer || stopping_) return;
        // The announced length is counted from the body, and the close header matches serve(),
        // which closes the socket after each request.
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n" +
                          "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                          reply.body;
        std::size_t sent = 0;
        while (sent < out.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns writing to a
            // departed client into an error return instead of a signal that would end the test
            // process.
            const ssize_t put = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (put <= 0) return;
            sent += static_cast<std::size_t>(put);
        }
    }

    // Expects the head without its closing blank line. From "POST /a HTTP/1.1" the first space is
    // at 4 and the second at 7, so the path is the 2 characters from 5 on.
    static void parseHead(const std::string& head, RawRequest& request) {
        std::size_t lineEnd = head.find("\r\n");
        const std::string first = head.substr(0, lineEnd);
        const std::size_t space = first.find(' ');
        request.method = first.substr(0, space);
        request.path = first.substr(space + 1, first.find(' ', space + 1) - space - 1);
        // lineEnd marks the break before the next header. The last header has no break after it,
        // so it is still read before the loop ends.
        while (lineEnd != std::string::npos) {
            const std::size_t start = lineEnd + 2;
            lineEnd = head.find("\r\n", start);
            const std::string line =
                head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string name = line.substr(0, colon);
            // The cast to unsigned char matters because tolower is undefined for negative values.
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            std::string value = line.substr(colon + 1);
            // A value made only of spaces becomes empty, since the search then returns npos and
            // everything is erased.
            value.erase(0, value.find_first_not_of(' '));
            request.headers[name] = value;
        }
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    // Written by the destructor's thread and read by the server's, hence atomic.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    // Guards requests_; mutable so that the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<RawRequest> requests_;
};

// a loopback port that nothing listens on
inline int closedPort() {
    // Binds to port 0 to learn a free port, then closes the socket without ever listening.
    // Connections are refused as long as no other process takes the port meanwhile.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// A game-server body: Base64 of one zlib stream. False unless it is exactly that.
inline bool decodeGameBody(const std::string& body, std::string& json, std::string* packedOut = nullptr) {
    std::string packed;
    if (!engine::crypto::base64Decode(body, packed)) return false;
    // The zeroed struct leaves the allocator fields null, which makes zlib use its own.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(&packed[0]);
    stream.avail_in = static_cast<uInt>(packed.size());
    char buffer[4096];
    int result = Z_OK;
    // Cleared only here, so json keeps its old content when the Base64 step fails.
    json.clear();
    // Unpacks in pieces of 4096: 10000 bytes arrive as 4096, 4096 and 1808. Cut-off input ends the
    // loop too, because inflate reports an error once it can make no progress.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        json.append(buffer, sizeof buffer - stream.avail_out);
    }
    // Leftover input means bytes follow the stream, which counts as a failure like a damaged or
    // short stream. The output parameters are filled even then.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (packedOut != nullptr) *packedOut = packed;
    return whole;
}

struct Event {
    std::string category, action, label;
    long long value;
    bool operator==(const Event& other) const {
        return std::tie(category, action, label, value) ==
               std::tie(other.category, other.action, other.label, other.value);
    }
};

// Lets a failed comparison in a test print an event as readable text.
inline std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << e.category << "/" << e.action << "/" << e.label << "/" << e.value;
}

// the platform method answers value whenever it is called
inline void answer(const platform_methods::Method& m, engine::BridgeValue value) {
    // The lambda owns a copy of value, so the answer outlives this call; the arguments are
    // ignored.
    engine::PlatformBridge::getInstance()->registerMethod(
        m.classPath, m.name, m.signature, [value](const std::vector<engine::BridgeValue>&) { return value; });
}

// An ad object as the platform hands it over, its picture cached under adName;
// without bytes there is no picture or button.
inline engine::BridgeValue adObject(const std::string& imageBytes, const std::string& adName = "promo_ad.png",
                                    const std::string& buttonBytes = std::string()) {
    using engine::BridgeValue;
    std::map<std::string, BridgeValue> fields{{"promoName", BridgeValue::string("Promo")},
                                              {"link", BridgeValue::string("https://example.invalid/app")},
                                              {"ad", BridgeValue::string(adName)}};
    if (!imageBytes.empty()) fields["ad_image_arr"] = BridgeValue::bytes(imageBytes);
    // The button's name and bytes are added together, so neither appears without the other.
    if (!buttonBytes.empty()) {
        fields["button"] = BridgeValue::string("promo_button.png");
        fields["button_image_arr"] = BridgeValue::bytes(buttonBytes);
    }
    return BridgeValue::object(fields);
}

// A fresh installation with a writable folder of its own, no server
// addresses and a running scene.
class ServicesTest : public FreshStateTest {
protected:
    // The base class goes first here and last in TearDown, so these steps run inside its set-up
    // state.
    void SetUp() override {
        FreshStateTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(tempDir());
        engine::PlatformSettings::getInstance()->clear();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
    void TearDown() override {
        engine::PlatformSettings::getInstance()->clear();
        resetTimeout();
        FreshStateTest::TearDown();
    }

    // Called on TearDown so that a timeout chosen by one test does not reach the next.
    static void resetTimeout() { RequestWrapper::SetTimeoutSeconds(0.0); }

    // records the calls of a platform method
    void record(const platform_methods::Method& m, engine::BridgeValue result = engine::BridgeValue::null()) {
        // Calls are filed under the name alone, so methods of the same name in different classes
        // share a list. The lambda points at the fixture and must not be called after it is gone.
        const std::string name = m.name;
        engine::PlatformBridge::getInstance()->registerMethod(
            m.classPath, m.name, m.signature, [this, name, result](const std::vector<engine::BridgeValue>& args) {
                calls_[name].push_back(args);
                return result;
            });
    }
    void recordEvents() {
        const auto& m = platform_methods::kAnalyticsTrackEvent;
        engine::PlatformBridge::getInstance()->registerMethod(
            m.classPath, m.name, m.signature, [this](const std::vector<engine::BridgeValue>& args) {
                // Relies on four arguments in this order: three strings, then a whole number.
                events_.push_back({args[0].asString(), args[1].asString(), args[2].asString(), args[3].asInt()});
                return engine::BridgeValue::null();
            });
    }
    void setOnline(bool online) {
        answer(platform_methods::kHasInternetConnection, engine::BridgeValue::boolean(online));
    }

    // Holds one argument list per call, in call order; a method that was never called has no key.
    std::map<std::string, std::vector<std::vector<engine::BridgeValue>>> calls_;
    std::vector<Event> events_;
};

}  // namespace services_test

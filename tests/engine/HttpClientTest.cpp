/*
 * Runs the HTTP client against real sockets: a loopback server answers on its own threads while
 * the test thread acts as the game thread and runs frames by hand. A test builds a request, passes
 * it to send, and then runs frames until the callback has delivered the response, because
 * callbacks are expected on the game thread and inside a frame. The server's counters and its copy
 * of the last echo request show what really went over the wire, apart from what the client
 * reports. Server threads write them, so they are atomic or guarded by a mutex. Tests that need
 * busy workers use /slow, which blocks until the server is destroyed or 3 s have passed.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::Director;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// An HTTP server on 127.0.0.1 and an ephemeral port, serving on its own thread.
class LoopbackServer {
public:
    LoopbackServer() {
        // The request is recorded before the reply goes out, so a test that has its response can
        // read lastBody and lastHeader for that request. The status is 201 rather than 200 so that
        // a client reporting a fixed 200 would be noticed.
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                lastBody_ = req.body;
                lastHeaders_ = req.headers;
            }
            res.status = 201;
            res.set_header("X-Reply", "yes");
            res.set_content("got:" + req.body, "application/octet-stream");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // The counter goes up before the wait, so a test can see that the request has arrived
        // while it is still unanswered.
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowStarted_;
            std::unique_lock<std::mutex> lock(mutex_);
            // Waiting gives up the mutex, so other handlers can still record requests. The
            // predicate covers spurious wakeups and a release_ set before the wait began; the 3 s
            // cap ends the handler even if no release comes.
            released_.wait_for(lock, std::chrono::seconds(3), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // The whole body is set at once, so its length is announced in the response headers and
        // the client can know the size before the body arrives.
        server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t total = std::stoul(req.get_param_value("n"));
            // The provider is called again and again with the number of bytes written so far. For
            // n=1000 it writes ten pieces of 100, and the call at offset 1000 ends the body. No
            // total length is announced to the client.
            res.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                // The last piece may be shorter: n=250 is sent as 100, 100 and 50.
                const std::string chunk(std::min<std::size_t>(100, total - offset), 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/hit", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("hit", "text/plain");
        });
        // Binding happens before the thread starts, so port_ is known and url() works as soon as
        // the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the accept loop to run, for at most 5 s, so that a very short test cannot
        // reach stop() in the destructor before there is a running server to stop.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // The order matters: blocked /slow handlers are released first, because the listening thread
    // waits for its handlers to end and join would otherwise take up to 3 s.
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the mutex so that a handler cannot miss the notification between testing
            // the flag and going to sleep.
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    int hits() const { return hits_; }
    // /slow requests that reached the server; each holds its worker
    int slowStarted() const { return slowStarted_; }
    std::string lastBody() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lastBody_;
    }
    // Header names are compared without regard to case. A missing header gives a marker text,
    // which keeps it apart from one sent with an empty value. The result is a copy taken under the
    // lock.
    std::string lastHeader(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = lastHeaders_.find(name);
        return it != lastHeaders_.end() ? it->second : std::string("<absent>");
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
    std::atomic<int> hits_{0};
    std::atomic<int> slowStarted_{0};
    // Guards release_, lastBody_ and lastHeaders_. The two counters are atomic instead, as they
    // are read without this lock.
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::string lastBody_;
    httplib::Headers lastHeaders_;
};

// a loopback port that nothing listens on
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Zero lets the kernel pick a free port, and getsockname reads the choice back. The socket is
    // closed without ever listening, so a connection to that number is refused.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The test framework builds a new fixture for each test, so the server's counters start at zero
// and no request of an earlier test is counted.
class HttpClientTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director::getInstance()->runWithScene(engine::Scene::create());
        // SetUp runs on the thread that later runs the test body and its frames, so this id is
        // what callbacks are compared with.
        gameThread_ = std::this_thread::get_id();
    }

    // one frame, marked so that callbacks can tell they run inside it
    void frame() {
        // True just while mainLoop runs, so a callback started from send or between two frames
        // sees false.
        inFrame_ = true;
        Director::getInstance()->mainLoop(1.0f / 60.0f);
        inFrame_ = false;
    }
    // waits, running no frame, until done() holds or 5 s have passed
    static bool waitFor(const std::function<bool()>& done) {
        // Because no frame runs here, a test can use this to let the workers finish while their
        // responses stay undelivered.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // runs frames until done() holds or 5 s of wall-clock time have passed
    bool framesUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The condition is tested before the first frame, so none runs if it already holds. The
        // short sleep gives the workers and the server time between frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // sends the request and runs frames until its callback has run
    HttpResponse exchange(HttpRequest request) {
        // The request is taken by value because its callback is replaced here; one set by the
        // caller is lost. If no response comes, the failure is recorded and a default-constructed
        // response is returned.
        HttpResponse result;
        bool arrived = false;
        request.callback = [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread_);
            EXPECT_TRUE(inFrame_);
            EXPECT_FALSE(arrived) << "callback ran twice";
            result = response;
            arrived = true;
        };
        HttpClient::getInstance()->send(std::move(request));
        // No frame has run yet, so even a transfer that is already complete must not have been
        // delivered.
        EXPECT_FALSE(arrived) << "callback ran inside send";
        EXPECT_TRUE(framesUntil([&] { return arrived; })) << "no response within 5 s";
        return result;
    }
    // The method keeps its default, which the tests rely on being GET.
    static HttpRequest get(const std::string& url) {
        HttpRequest request;
        request.url = url;
        return request;
    }

    LoopbackServer server_;
    std::thread::id gameThread_;
    bool inFrame_ = false;
};

// Produces the zlib format, which is what HTTP means by the deflate encoding.
std::string deflated(const std::string& text) {
    // compressBound gives the largest size the output can need. compress2 then stores the real
    // size in the same variable, and the string is cut to it; otherwise padding zeros would be
    // sent as part of the body.
    uLongf size = compressBound(text.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(),
              Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

// The word secret is planted in the query, a header and the body, so one search through the
// captured log lines shows whether any of them was written to the log.
TEST_F(HttpClientTest, PostSendsBodyAndHeadersIntactAndDeliversTheResponse) {
    static const char kBinary[] = "eJzL\0\xff\x01secret-body";
    // The explicit length keeps the bytes after the embedded zero. Built from the pointer alone,
    // the string would end after its first four characters.
    const std::string binary(kBinary, sizeof kBinary - 1);
    const std::string json = "{\"token\":\"secret-token\",\"scores\":[]}";
    struct Case {
        const char* name;
        std::vector<std::string> headers;
        std::string sent;
        std::string seenByServer;  // the server inflates a deflate body
    };
    const Case cases[] = {
        {"binary", {"X-Token: secret-header"}, binary, binary},
        {"deflate", {"Content-Encoding: deflate", "X-Token: secret-header"}, deflated(json), json},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> logLines;
        // Log lines may come from worker threads as well as from the test thread, so the sink
        // locks before it appends.
        std::mutex logMutex;
        engine::setLogSink([&](engine::LogLevel, const std::string&, const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex);
            logLines.push_back(line);
        });
        HttpRequest request;
        request.url = server_.url("/echo?token=secret-query");
        request.method = HttpRequest::Method::Post;
        request.headers = c.headers;
        request.body = c.sent;
        request.tag = "update";

        const HttpResponse response = exchange(request);
        // The sink refers to logLines and logMutex by reference, so it has to be removed before
        // they go out of scope. From here on the lines can be read without the lock.
        engine::setLogSink(nullptr);

        EXPECT_EQ(server_.lastBody(), c.seenByServer);
        EXPECT_EQ(server_.lastHeader("X-Token"), "secret-header");
        if (c.headers.size() > 1) {
            EXPECT_EQ(server_.lastHeader("Content-Encoding"), "deflate");
        }
        EXPECT_TRUE(response.succeeded) << response.errorText;
        EXPECT_TRUE(response.isHttpOk());
        EXPECT_EQ(response.statusCode, 201);
        EXPECT_EQ(response.body, "got:" + c.seenByServer);
        // The server sends this header as X-Reply; asking in lower case checks that the lookup
        // ignores case.
        EXPECT_EQ(response.header("x-reply"), "yes");
        EXPECT_EQ(response.tag, "update");
        EXPECT_TRUE(response.errorText.empty());
        EXPECT_EQ(HttpClient::getInstance()->getOutstandingCount(), 0u);

        // Without this check the loop below would pass even if nothing had been logged.
        ASSERT_FALSE(logLines.empty());
        for (const std::string& line : logLines) {
            EXPECT_EQ(line.find("secret"), std::string::npos) << line;
            EXPECT_EQ(line.find("/echo"), std::string::npos) << line;
        }
    }
}

TEST_F(HttpClientTest, ResponseWaitsForTheNextFrame) {
    // every worker but one is held in /slow; the one left takes the second
    // /hit only once the first is complete
    const int held = static_cast<int>(HttpClient::kWorkerCount) - 1;
    for (int i = 0; i < held; ++i) HttpClient::getInstance()->send(get(server_.url("/slow")));
    // The /hit requests may go out only when the slow ones occupy their workers. Otherwise two
    // workers could be free, and the second hit would prove nothing about the first.
    ASSERT_TRUE(waitFor([&] { return server_.slowStarted() == held; }));
    bool arrived = false;
    HttpRequest first = get(server_.url("/hit"));
    first.callback = [&](const HttpResponse&) { arrived = true; };
    HttpClient::getInstance()->send(first);
    HttpClient::getInstance()->send(get(server_.url("/hit")));
    // The second hit shows that the first transfer is finished, so from here on only the missing
    // frame can hold its callback back.
    ASSERT_TRUE(waitFor([&] { return server_.hits() == 2; }));
    EXPECT_FALSE(arrived);
    // A finished but undelivered request still counts as outstanding, so both hits are added to
    // the held ones.
    EXPECT_EQ(HttpClient::getInstance()->getOutstandingCount(), static_cast<std::size_t>(held + 2));
    EXPECT_TRUE(framesUntil([&] { return arrived; }));
}

// succeeded says that a whole reply arrived, whatever its status; isHttpOk judges the status. A
// server error therefore still brings its code and body.
TEST_F(HttpClientTest, ErrorStatusIsACompletedTransfer) {
    const HttpResponse response = exchange(get(server_.url("/fail")));
    EXPECT_TRUE(response.succeeded);
    EXPECT_FALSE(response.isHttpOk());
    EXPECT_EQ(response.statusCode, 500);
    EXPECT_EQ(response.body, "boom");
}

TEST_F(HttpClientTest, FailedTransfersReportAnErrorAndNoStatus) {
    struct Case {
        const char* name;
        std::string url;
        double timeout;
    };
    const std::string port = std::to_string(server_.port());
    // The cases fail at different stages: while connecting, in the TLS handshake, while waiting
    // for a reply, and on the scheme itself. The 0.3 s limit runs out long before /slow would
    // answer.
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", 5.0},
        {"https to a plain port", "https://127.0.0.1:" + port + "/hit", 5.0},
        {"timeout", server_.url("/slow"), 0.3},
        {"no scheme handler", "ftp://127.0.0.1:" + port + "/", 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = get(c.url);
        request.timeoutSeconds = c.timeout;
        const auto started = std::chrono::steady_clock::now();
        const HttpResponse response = exchange(request);
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.statusCode, 0);
        EXPECT_FALSE(response.errorText.empty());
        EXPECT_TRUE(response.body.empty());
        // Two seconds is less than the 3 s hold of /slow and the 5 s timeouts, so a pass means
        // that the failure was reported promptly and not by waiting one of them out.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
    EXPECT_EQ(server_.hits(), 0) << "an https request must not fall back to plain http";
}

TEST_F(HttpClientTest, HttpsRejectsAnUntrustedCertificate) {
    const std::string folder = std::string(BUBBLE_SOURCE_DIR) + "/tests/data/tls/";
    httplib::SSLServer tls((folder + "self-signed-cert.pem").c_str(), (folder + "self-signed-key.pem").c_str());
    // Fails here if the certificate or key could not be loaded, rather than later with an
    // unrelated connection error.
    ASSERT_TRUE(tls.is_valid());
    std::atomic<int> hits{0};
    tls.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content("secret", "text/plain");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });

    // Both an address and a host name are tried, so the rejection does not depend on how the host
    // is written.
    for (const char* host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        const HttpResponse response = exchange(get("https://" + std::string(host) + ":" + std::to_string(port) + "/"));
        EXPECT_FALSE(response.succeeded);
        EXPECT_EQ(response.statusCode, 0);
        EXPECT_TRUE(response.body.empty());
        // The text must mention the certificate; otherwise a refused connection would also satisfy
        // the checks above.
        EXPECT_NE(response.errorText.find("certificate"), std::string::npos) << response.errorText;
    }
    // listen_after_bind returns after stop, so stop has to come before join. The thread must be
    // joined before it is destroyed, or the program would terminate.
    tls.stop();
    serving.join();
    EXPECT_EQ(hits, 0);
}

// Written out as it is, this one entry would become two header lines. The request has to fail
// through its callback, and the hit count shows that it did not reach the handler.
TEST_F(HttpClientTest, HeaderWithLineBreakIsNotSent) {
    HttpRequest request = get(server_.url("/hit"));
    request.headers = {"X-A: 1\r\nX-Injected: 2"};
    const HttpResponse response = exchange(request);
    EXPECT_FALSE(response.succeeded);
    EXPECT_FALSE(response.errorText.empty());
    EXPECT_EQ(server_.hits(), 0);
}

TEST_F(HttpClientTest, BodyLargerThanTheLimitFails) {
    HttpClient::getInstance()->setMaxResponseBytes(1000);
    struct Case {
        const char* path;
        bool succeeds;
    };
    // The limit is inclusive: exactly 1000 bytes pass and 1001 fail, whether or not the length is
    // announced.
    const Case cases[] = {
        {"/sized?n=1000", true},
        {"/sized?n=1001", false},
        {"/chunked?n=1000", true},
        {"/chunked?n=5000", false},  // no length announced: stopped while arriving
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const HttpResponse response = exchange(get(server_.url(c.path)));
        EXPECT_EQ(response.succeeded, c.succeeds);
        // Unlike a failed connection, an oversized body keeps its status, because the status line
        // arrives before the body.
        EXPECT_EQ(response.statusCode, 200);
        if (c.succeeds) {
            EXPECT_EQ(response.body.size(), 1000u);
        } else {
            // The part received before the stop is not handed over, so a cut-off body cannot be
            // taken for a complete one.
            EXPECT_TRUE(response.body.empty());
            EXPECT_NE(response.errorText.find("1000"), std::string::npos) << response.errorText;
        }
    }
}

TEST_F(HttpClientTest, DefaultLimitIsFourMebibytes) {
    EXPECT_EQ(HttpClient::getInstance()->getMaxResponseBytes(), 4u * 1024u * 1024u);
    // Asks for 4194305 bytes, one more than the limit.
    const HttpResponse response = exchange(get(server_.url("/sized?n=" + std::to_string(4 * 1024 * 1024 + 1))));
    EXPECT_FALSE(response.succeeded);
}

TEST_F(HttpClientTest, ManyConcurrentRequestsEachGetTheirOwnResponse) {
    const int count = 40;
    // Needs no lock, as the callbacks that fill it are expected on the game thread, which also
    // reads it.
    std::map<std::string, std::string> received;  // tag -> body
    for (int i = 0; i < count; ++i) {
        HttpRequest request;
        request.url = server_.url("/echo");
        request.method = HttpRequest::Method::Post;
        // Body and tag carry the same number, so a mixed-up response is noticed: tag 7 must come
        // back with "got:n7".
        request.body = "n" + std::to_string(i);
        request.tag = std::to_string(i);
        request.callback = [&](const HttpResponse& response) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread_);
            EXPECT_TRUE(response.isHttpOk()) << response.errorText;
            // A second delivery for the same tag would find its entry already there.
            EXPECT_EQ(received.count(response.tag), 0u);
            received[response.tag] = response.body;
        };
        HttpClient::getInstance()->send(request);
    }
    // No frame has run since the first send, so all 40 still count, however many transfers are
    // already complete.
    EXPECT_EQ(HttpClient::getInstance()->getOutstandingCount(), static_cast<std::size_t>(count));
    ASSERT_TRUE(framesUntil([&] { return received.size() == static_cast<std::size_t>(count); }));
    for (const auto& entry : received) EXPECT_EQ(entry.second, "got:n" + entry.first);
    EXPECT_EQ(HttpClient::getInstance()->getOutstandingCount(), 0u);
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    std::vector<long> statuses;
    // Set up before the first request because that request's callback sends it, and refers to it
    // by reference, from inside a frame.
    HttpRequest second = get(server_.url("/fail"));
    second.callback = [&](const HttpResponse& response) { statuses.push_back(response.statusCode); };
    HttpRequest first = get(server_.url("/hit"));
    first.callback = [&](const HttpResponse& response) {
        statuses.push_back(response.statusCode);
        HttpClient::getInstance()->send(second);
    };
    HttpClient::getInstance()->send(first);
    ASSERT_TRUE(framesUntil([&] { return statuses.size() == 2; }));
    EXPECT_EQ(statuses, (std::vector<long>{200, 500}));
}

// Uses /slow so that the transfers are still running when shutdown is called; nothing would be
// left to abort if they had been answered.
TEST_F(HttpClientTest, ShutdownAbortsTransfersAndDropsCallbacks) {
    bool called = false;
    for (int i = 0; i < 4; ++i) {
        HttpRequest request = get(server_.url("/slow"));
        request.callback = [&](const HttpResponse&) { called = true; };
        HttpClient::getInstance()->send(request);
    }
    // every worker is in a transfer, the other requests wait in the queue
    ASSERT_TRUE(waitFor([&] { return server_.slowStarted() == static_cast<int>(HttpClient::kWorkerCount); }));
    const auto started = std::chrono::steady_clock::now();
    HttpClient::getInstance()->shutdown();
    // The bound is below the 3 s hold of /slow, so shutdown has to cut the transfers short instead
    // of waiting for their replies.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(HttpClient::getInstance()->getOutstandingCount(), 0u);
    // These frames give a callback left over from before the shutdown the chance to run and be
    // noticed.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FALSE(called);

    // usable again afterwards
    const HttpResponse response = exchange(get(server_.url("/hit")));
    EXPECT_TRUE(response.isHttpOk());
}

}  // namespace

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// Sends HTTP(S) requests with libcurl on a small pool of worker threads and
// hands every response to its request's callback on the game thread, from
// Director::mainLoop and never inside send(). Delivery is a per-frame
// selector on the Director's Scheduler, registered by send() and removed once
// no request is outstanding (Director::reset drops it too; the next send
// registers it again). HTTPS peers and host names are always verified;
// redirects are not followed. Logs carry the method, the host and the
// outcome, never the path, headers or bodies.
//
// Everything but the destructor is for the game thread. The destructor (at
// process exit) aborts the transfers and joins the workers.
class HttpClient {
public:
    static constexpr std::size_t kDefaultMaxResponseBytes = 4u * 1024u * 1024u;
    static constexpr unsigned kWorkerCount = 2;

    static HttpClient* getInstance();

    // queues the request; the callback runs in a later frame
    void send(HttpRequest request);

    // a larger response body fails its request; applies to requests sent afterwards
    void setMaxResponseBytes(std::size_t bytes) { maxResponseBytes_ = bytes; }
    std::size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    // requests sent whose callback has not run yet
    std::size_t getOutstandingCount() const { return outstanding_; }

    // Aborts the transfers, stops and joins the workers, drops every pending
    // callback and restores the defaults. The next send starts afresh.
    void shutdown();

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job {
        HttpRequest request;
        std::size_t maxResponseBytes = 0;
    };
    struct Completion {
        HttpRequest::Callback callback;
        HttpResponse response;
        HttpRequest::Method method;
        std::string host;
        std::string reason;
    };

    HttpClient();
    void startWorkers();
    void stopWorkers();
    void workerLoop();
    Completion perform(Job& job) const;
    void deliver();

    std::size_t maxResponseBytes_ = kDefaultMaxResponseBytes;
    std::size_t outstanding_ = 0;
    unsigned generation_ = 0;  // counts shutdowns

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;               // guarded by mutex_
    std::vector<Completion> completed_;  // guarded by mutex_
    bool stopping_ = false;              // guarded by mutex_
    std::atomic<bool> abort_{false};     // read by transfers in progress
    std::vector<std::thread> workers_;
};

}  // namespace engine

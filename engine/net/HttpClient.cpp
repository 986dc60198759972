/*
 * Carries a request from the game thread to a worker and its response back. send() queues a Job
 * under mutex_, a worker takes it and blocks in perform(), and the resulting Completion waits in
 * completed_ until deliver(), polled by the Scheduler, runs its callback. The two queues and
 * stopping_ are where the threads meet under the lock, while outstanding_, generation_,
 * maxResponseBytes_ and workers_ are used without it and belong to the game thread. stopWorkers()
 * joins before it empties the queues, so that no worker can add to them afterwards.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

const char* const kTag = "HttpClient";
// Together with the client pointer this identifies the scheduled selector, so schedule and
// unschedule must use the same key.
const char* const kPollKey = "HttpClient.deliver";

// what one transfer collects
struct Transfer {
    std::size_t maxBody;
    bool bodyTooLarge = false;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    const std::atomic<bool>* abort;
};

std::string trim(const std::string& text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // With a limit of 10 and 8 bytes stored, a chunk of 2 fits and a chunk of 3 is refused whole.
    // libcurl reports a short count as a plain write error, so the flag is what lets perform()
    // name the real cause.
    if (transfer->body.size() + bytes > transfer->maxBody) {
        transfer->bodyTooLarge = true;
        return 0;  // stops the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    const std::string line(data, bytes);
    if (line.compare(0, 5, "HTTP/") == 0) {
        // a new response (after "100 Continue"): its headers replace the earlier ones
        transfer->headers.clear();
        return bytes;
    }
    const std::size_t colon = line.find(':');
    // Splits at the first colon, so a value may contain more of them. The blank line that ends the
    // headers has none and is passed over.
    if (colon != std::string::npos && colon > 0) {
        transfer->headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return bytes;
}

// A nonzero result makes libcurl give up the transfer. This is how stopWorkers() reaches a worker
// blocked in curl_easy_perform.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    return transfer->abort->load() ? 1 : 0;
}

// Zero, negative and NaN values take the fallback. 2.5 becomes 2500, while 0.0004 rounds down to 0
// and is raised to 1, since libcurl reads 0 as no limit or as its own default.
long toMillis(double seconds, double fallback) {
    const double chosen = seconds > 0.0 ? seconds : fallback;
    return std::max(1L, static_cast<long>(chosen * 1000.0 + 0.5));
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string hostOf(const std::string& url) {
    std::string host;
    CURLU* handle = curl_url();
    if (handle == nullptr) return host;
    char* part = nullptr;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
        host = part;
    }
    // part was allocated by libcurl and has to be returned to it; null is accepted, which covers a
    // URL that did not parse.
    curl_free(part);
    curl_url_cleanup(handle);
    return host;
}

}  // namespace

const char* httpMethodName(HttpRequest::Method method) {
    switch (method) {
        case HttpRequest::Method::Get: return "GET";
        case HttpRequest::Method::Post: return "POST";
    }
    return "?";
}

HttpClient* HttpClient::getInstance() {
    // destroyed at exit, which stops and joins the workers
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient() { curl_global_init(CURL_GLOBAL_DEFAULT); }

HttpClient::~HttpClient() {
    stopWorkers();
    // Comes after the join because no other thread may be using libcurl during global cleanup.
    curl_global_cleanup();
}

void HttpClient::send(HttpRequest request) {
    ++outstanding_;
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // a no-op when already scheduled
    scheduler->schedule([this](float) { deliver(); }, this, 0.0f, false, kPollKey);
    // Called before the lock is taken, since it locks mutex_ itself and std::mutex is not
    // recursive.
    startWorkers();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The limit travels with the job, so the worker does not have to read maxResponseBytes_
        // from another thread.
        jobs_.push_back(Job{std::move(request), maxResponseBytes_});
    }
    wake_.notify_one();
}

void HttpClient::shutdown() {
    stopWorkers();
    // Tells a deliver() further up the stack that the rest of its batch is void, in case shutdown
    // was called from a callback.
    ++generation_;
    Director::getInstance()->getScheduler()->unschedule(kPollKey, this);
    outstanding_ = 0;
    maxResponseBytes_ = kDefaultMaxResponseBytes;
}

void HttpClient::startWorkers() {
    if (!workers_.empty()) return;
    // After an earlier stop both flags are still set. They have to be cleared before the threads
    // exist, or the new workers would quit at once.
    abort_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    for (unsigned i = 0; i < kWorkerCount; ++i) workers_.emplace_back([this] { workerLoop(); });
}

void HttpClient::stopWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a worker between testing its condition and going to sleep
        // cannot miss the wake-up.
        stopping_ = true;
    }
    abort_ = true;
    wake_.notify_all();
    // The lock must be free here, because a worker needs it to see stopping_. Without abort_ the
    // wait could last until a transfer's timeout.
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    std::deque<Job> jobs;
    std::vector<Completion> completed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs.swap(jobs_);
        completed.swap(completed_);
    }
    // the dropped callbacks are destroyed here, outside the lock
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Tested before the queue is used, so jobs still waiting are left for stopWorkers() to
            // drop.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs unlocked, so the other worker and the game thread can go on using the queues during
        // a transfer.
        Completion done = perform(job);
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        completed_.push_back(std::move(done));
    }
}

HttpClient::Completion HttpClient::perform(Job& job) const {
    const HttpRequest& request = job.request;
    Completion done;
    done.callback = std::move(job.request.callback);
    done.method = request.method;
    done.host = hostOf(request.url);
    HttpResponse& response = done.response;
    response.url = request.url;
    response.tag = request.tag;

    // A line break inside a header string would end it early and send the remainder as another
    // header line.
    const bool badHeader = std::any_of(request.headers.begin(), request.headers.end(), hasLineBreak);
    if (request.url.empty() || hasLineBreak(request.url) || badHeader) {
        response.errorText = badHeader ? "invalid header" : "invalid URL";
        done.reason = response.errorText;
        return done;
    }
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        response.errorText = "cannot start a transfer";
        done.reason = response.errorText;
        return done;
    }

    Transfer transfer{job.maxResponseBytes, false, std::string(), {}, &abort_};
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    for (const std::string& line : request.headers) headers = curl_slist_append(headers, line.c_str());

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Keeps libcurl from using signals for timeouts, which do not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     toMillis(request.connectTimeoutSeconds, HttpRequest::kDefaultConnectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMillis(request.timeoutSeconds, HttpRequest::kDefaultTimeout));
    // Stops a body whose announced length is too large before it is read; onBody handles those
    // that come without a length.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    // Progress reporting is off by default, and onProgress would not be called without this.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy POSTFIELDS
        // data, so request.body has to stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = status;
    response.headers = std::move(transfer.headers);
    if (result == CURLE_OK) {
        // Means that the exchange completed, whatever the status: a 404 or an unfollowed 302 also
        // lands here, so callers must check statusCode.
        response.succeeded = true;
        response.body = std::move(transfer.body);
    } else if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.errorText = "response body larger than " + std::to_string(job.maxResponseBytes) + " bytes";
    } else {
        response.errorText = trim(errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result));
    }
    // for the log: the kind of failure, without details from the URL
    done.reason = result == CURLE_OK ? "ok" : curl_easy_strerror(result);
    // Freed only now because the handle uses the list during the transfer.
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return done;
}

void HttpClient::deliver() {
    std::vector<Completion> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping leaves the lock free while callbacks run, so they can call send() or
        // shutdown(), which take it.
        batch.swap(completed_);
    }
    const unsigned generation = generation_;
    for (Completion& done : batch) {
        // Counted down before the callback runs. If the last one sends a follow-up, the count goes
        // from 1 to 0 and back to 1, and the test at the end keeps the selector registered.
        if (outstanding_ > 0) --outstanding_;
        const HttpResponse& response = done.response;
        if (response.succeeded) {
            ENGINE_LOGD(kTag, "%s %s -> %ld", httpMethodName(done.method), done.host.c_str(), response.statusCode);
        } else {
            ENGINE_LOGW(kTag, "%s %s failed: %s (status %ld)", httpMethodName(done.method), done.host.c_str(),
                        done.reason.c_str(), response.statusCode);
        }
        if (done.callback) done.callback(response);
        if (generation_ != generation) return;  // a callback shut the client down
    }
    if (outstanding_ == 0) Director::getInstance()->getScheduler()->unschedule(kPollKey, this);
}

}  // namespace engine

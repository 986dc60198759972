/*
 * Keeps one retained texture per key and fills the map either at once or through a worker thread.
 * Both ways read only the image's size; the pixels are left to Texture2D. An asynchronous request
 * sits in pending_ for its turn to call back and, if it needs reading, in toDecode_ for the
 * worker, which writes the size into the shared request and marks it done. pollAsync, run by the
 * scheduler, then creates the texture and calls back, so textures_ is never touched by the worker.
 */
#include "engine/images/TextureCache.h"

#include <fstream>
#include <sstream>

#include <stb/stb_image.h>

#include "engine/base/Log.h"
#include "engine/images/Texture2D.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {
constexpr const char* kAsyncKey = "TextureCache.async";
// Both schedules have this cache as their target, so separate keys let one be stopped without the
// other.
constexpr const char* kReleaseKey = "TextureCache.release";
constexpr float kReleaseInterval = 1.0f;
}  // namespace

bool readImageSize(const std::string& bytes, int& width, int& height) {
    // stb takes the length as an int, so larger input is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width,
                                 &height, &channels) == 1 &&
           width > 0 && height > 0;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        ENGINE_LOGW("TextureCache", "image not found: %s", filename.c_str());
        return nullptr;
    }
    // The lookup uses the resolved path, so two names that resolve to the same file share one
    // texture.
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    std::string bytes;
    if (!FileUtils::getInstance()->getData(path, bytes)) return nullptr;
    return insertImage(bytes, path);
}

Texture2D* TextureCache::addImageFromBytes(const std::string& bytes, const std::string& key) {
    // A key already in use wins: the new bytes are ignored, even if they hold another image.
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = insertImage(bytes, key);
    // no file backs it: its pixels are decoded from these bytes when asked for
    if (texture != nullptr) texture->setImageBytes(bytes);
    return texture;
}

Texture2D* TextureCache::insertImage(const std::string& bytes, const std::string& key) {
    int width = 0;
    int height = 0;
    if (!readImageSize(bytes, width, height)) {
        ENGINE_LOGW("TextureCache", "not an image: %s", key.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(width, height, key);
    if (texture == nullptr) return nullptr;
    texture->retain();
    // The key must be absent here, since overwriting an entry would lose the reference held on the
    // old texture.
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    // The key is tried as it stands first, which finds textures stored under a caller's own key;
    // only then is it resolved as a file name.
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(key);
    found = path.empty() ? textures_.end() : textures_.find(path);
    return found != textures_.end() ? found->second : nullptr;
}

// Finds the entry by pointer, since the key it was stored under may differ from the name the
// caller knows. A texture that is not cached, or null, changes nothing.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture2D* texture = getTextureForKey(key)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference, so releasing it here takes the texture from
        // no other holder.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

void TextureCache::addImageAsync(const std::string& filename, AsyncCallback callback) {
    auto request = std::make_shared<AsyncRequest>();
    request->path = FileUtils::getInstance()->fullPathForFilename(filename);
    request->callback = std::move(callback);
    if (request->path.empty()) {
        ENGINE_LOGW("TextureCache", "image not found: %s", filename.c_str());
        // Not found or already cached means no work for the worker, but the request still queues
        // in pending_ so that its callback keeps its turn and runs later, not inside this call.
        request->done = true;
    } else if (getTextureForKey(request->path) != nullptr) {
        request->done = true;
    }
    pending_.push_back(request);
    if (!request->done) {
        // Queueing and starting share one lock, so the worker cannot decide to quit between the
        // two.
        std::lock_guard<std::mutex> lock(mutex_);
        toDecode_.push_back(request);
        startWorker();
    }
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // One poll serves all requests, however many are added before it runs.
    if (!scheduler->isScheduled(kAsyncKey, this)) {
        scheduler->schedule([this](float) { pollAsync(); }, this, 0.0f, false, kAsyncKey);
    }
}

// with mutex_ held
void TextureCache::startWorker() {
    if (workerRunning_) return;
    // a worker that ran out of work has finished or is about to
    if (worker_.joinable()) worker_.join();
    workerRunning_ = true;
    worker_ = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    for (;;) {
        std::shared_ptr<AsyncRequest> request;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (toDecode_.empty()) {
                // Cleared under the same lock that saw the empty queue, so a request added
                // afterwards finds no worker running and starts one.
                workerRunning_ = false;
                return;
            }
            request = toDecode_.front();
            toDecode_.pop_front();
        }
        // Reading happens without the lock, so the game thread can queue and poll meanwhile. A
        // file that will not open leaves bytes empty, which ends as size 0 by 0 and a null
        // texture.
        std::string bytes;
        std::ifstream in(request->path, std::ios::binary);
        if (in) {
            std::ostringstream buffer;
            buffer << in.rdbuf();
            bytes = buffer.str();
        }
        int width = 0;
        int height = 0;
        if (!readImageSize(bytes, width, height)) width = height = 0;
        std::lock_guard<std::mutex> lock(mutex_);
        request->width = width;
        request->height = height;
        request->done = true;
    }
}

void TextureCache::pollAsync() {
    // the finished requests at the front, in request order
    std::vector<std::shared_ptr<AsyncRequest>> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stops at the first unfinished request. With A and C done but B not, n is 1: only A is
        // delivered and C waits for B.
        std::size_t n = 0;
        while (n < pending_.size() && pending_[n]->done) ++n;
        ready.assign(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
        if (!workerRunning_ && worker_.joinable()) worker_.join();
    }
    // Done before the callbacks, because one of them may call addImageAsync, which must be able to
    // schedule the poll again.
    if (pending_.empty()) Director::getInstance()->getScheduler()->unschedule(kAsyncKey, this);
    for (const auto& request : ready) {
        Texture2D* texture = nullptr;
        if (!request->path.empty()) {
            // Looked up again because the image may have arrived since the request: of two
            // requests for one new file, the first creates the texture and the second finds it
            // here.
            texture = getTextureForKey(request->path);
            if (texture == nullptr && request->width > 0 && request->height > 0) {
                texture = Texture2D::create(request->width, request->height, request->path);
                if (texture != nullptr) {
                    texture->retain();
                    textures_[request->path] = texture;
                }
            }
            if (texture == nullptr) ENGINE_LOGW("TextureCache", "not an image: %s", request->path.c_str());
        }
        if (request->callback) request->callback(texture);
    }
}

void TextureCache::cancelAllAsyncLoads() {
    {
        // A request the worker has already taken stays alive through its own shared pointer; its
        // result goes into an object that pending_ no longer lists.
        std::lock_guard<std::mutex> lock(mutex_);
        toDecode_.clear();
    }
    pending_.clear();
    Director::getInstance()->getScheduler()->unschedule(kAsyncKey, this);
}

void TextureCache::setPeriodicReleaseEnabled(bool enabled) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!enabled) {
        scheduler->unschedule(kReleaseKey, this);
        return;
    }
    // Turning it on twice leaves the running timer as it is.
    if (scheduler->isScheduled(kReleaseKey, this)) return;
    scheduler->schedule([this](float) { removeUnusedTextures(); }, this, kReleaseInterval, false, kReleaseKey);
}

bool TextureCache::isPeriodicReleaseEnabled() const {
    return Director::getInstance()->getScheduler()->isScheduled(kReleaseKey, this);
}

}  // namespace engine

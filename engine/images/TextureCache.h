#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class Texture2D;

// Textures by key (the full path of their file, or a key of the caller's).
class TextureCache {
public:
    using AsyncCallback = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();

    // loads (once) the image file; null when it cannot be found or decoded
    Texture2D* addImage(const std::string& filename);
    // decodes image bytes (PNG, JPEG, ...) and keeps the texture under key
    Texture2D* addImageFromBytes(const std::string& bytes, const std::string& key);

    // Loads the image file on a worker thread. The callback runs on the game
    // thread, from the director's scheduler, in a later frame than the request,
    // with the texture (already in the cache), or null when the file cannot be
    // found or decoded. Callbacks run in the order of the requests.
    void addImageAsync(const std::string& filename, AsyncCallback callback);
    // requests whose callback has not run yet
    std::size_t getPendingAsyncCount() const { return pending_.size(); }
    // forgets the pending requests: their callbacks never run
    void cancelAllAsyncLoads();

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // drops every texture that nothing but the cache holds
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t count() const { return textures_.size(); }

    // while on, removeUnusedTextures runs once every second of frame time
    void setPeriodicReleaseEnabled(bool enabled);
    bool isPeriodicReleaseEnabled() const;

private:
    struct AsyncRequest {
        std::string path;  // empty: the file was not found
        AsyncCallback callback;
        bool done = false;  // guarded by mutex_
        int width = 0;
        int height = 0;
    };

    TextureCache() = default;
    // a new texture of the image bytes under key, which the callers have
    // found not cached yet
    Texture2D* insertImage(const std::string& bytes, const std::string& key);
    void startWorker();
    void workerLoop();
    void pollAsync();

    std::map<std::string, Texture2D*> textures_;  // retained

    std::vector<std::shared_ptr<AsyncRequest>> pending_;  // game thread only
    std::mutex mutex_;
    std::deque<std::shared_ptr<AsyncRequest>> toDecode_;  // guarded by mutex_
    bool workerRunning_ = false;                          // guarded by mutex_
    std::thread worker_;
};

// The size of an encoded image; false when the bytes are no image.
bool readImageSize(const std::string& bytes, int& width, int& height);

}  // namespace engine

#pragma once

#include <string>

#include "engine/render/SceneRenderer.h"

namespace host {

// Writes pictures of the running scene into a folder as PNG files named in
// order with the scene's kind ("0001-Scene.png", "0002-WelcomeScene.png",
// ...), at the view's size or scaled to a size given.
class SnapshotWriter {
public:
    // width and height 0: the view's size
    SnapshotWriter(std::string folder, int width, int height);

    // makes the folder when missing; false with the reason
    bool prepare(std::string& error);
    // the running scene's picture, named after kind (empty: after the
    // scene); false with the reason (no scene, the file cannot be written);
    // fileName is the name in the folder
    bool write(std::string& fileName, std::string& error, const std::string& kind = std::string());
    int getCount() const { return count_; }
    const std::string& getFolder() const { return folder_; }

private:
    std::string folder_;
    int width_;
    int height_;
    int count_ = 0;
    engine::SceneRenderer renderer_;
};

}  // namespace host

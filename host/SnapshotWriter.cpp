/*
 * Draws the director's running scene and stores it as a numbered PNG file. The folder has to exist
 * before the first write, which is what prepare is for; each write then renders, scales if asked,
 * builds the name and encodes.
 */
#include "host/SnapshotWriter.h"

#include <cstdio>
#include <filesystem>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/SceneNames.h"
#include "host/WritableFolder.h"

namespace host {

SnapshotWriter::SnapshotWriter(std::string folder, int width, int height)
    : folder_(std::move(folder)), width_(width), height_(height) {}

bool SnapshotWriter::prepare(std::string& error) { return prepareWritableFolder(folder_, "picture folder", error); }

bool SnapshotWriter::write(std::string& fileName, std::string& error, const std::string& kind) {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        error = "no scene to draw";
        return false;
    }
    engine::RgbaImage image = renderer_.renderRunningScene();
    if (image.isEmpty()) {
        error = "the window has no size";
        return false;
    }
    // Both sides must be positive; with just one given, the picture keeps the view's size.
    if (width_ > 0 && height_ > 0) image = engine::scaledImage(image, width_, height_);
    char number[16];
    // Four digits at least, so names sort in the order written: after 11 pictures comes "0012".
    std::snprintf(number, sizeof number, "%04d", count_ + 1);
    fileName = std::string(number) + "-" + (kind.empty() ? pictureKindOf(*scene) : kind) + ".png";
    const std::string path = (std::filesystem::path(folder_) / fileName).string();
    std::string reason;
    if (!engine::writePng(image, path, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    // Counted only once the file is written, so a failed attempt leaves no gap and its number is
    // used again.
    ++count_;
    return true;
}

}  // namespace host

#include "host/SnapshotWriter.h"

#include <cstdio>
#include <filesystem>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/SceneNames.h"

namespace host {

SnapshotWriter::SnapshotWriter(std::string folder, int width, int height)
    : folder_(std::move(folder)), width_(width), height_(height) {}

bool SnapshotWriter::prepare(std::string& error) {
    std::error_code failure;
    std::filesystem::create_directories(folder_, failure);
    if (failure || !std::filesystem::is_directory(folder_)) {
        error = "cannot make the picture folder " + folder_ + (failure ? ": " + failure.message() : std::string());
        return false;
    }
    return true;
}

bool SnapshotWriter::write(std::string& fileName, std::string& error) {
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
    if (width_ > 0 && height_ > 0) image = engine::scaledImage(image, width_, height_);
    char number[16];
    std::snprintf(number, sizeof number, "%04d", count_ + 1);
    fileName = std::string(number) + "-" + pictureKindOf(*scene) + ".png";
    const std::string path = (std::filesystem::path(folder_) / fileName).string();
    std::string reason;
    if (!engine::writePng(image, path, reason)) {
        error = "cannot write " + path + ": " + reason;
        return false;
    }
    ++count_;
    return true;
}

}  // namespace host

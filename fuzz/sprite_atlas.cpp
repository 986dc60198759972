// Any bytes as a property list and as a sprite atlas.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/images/PropertyList.h"
#include "engine/images/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlistValue root;
    std::string error;
    if (engine::PlistValue::parse(text, root, error)) {
        root.asString();
        root.asNumber();
        root.asBool();
    }
    engine::SpriteAtlas atlas;
    engine::SpriteAtlas::parse(text, atlas, error);
    return 0;
}

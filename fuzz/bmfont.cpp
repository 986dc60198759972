// Any bytes as the text of a bitmap font, then measured.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/labels/BMFont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFont font;
    std::string error;
    if (font.parse(text, &error)) {
        font.measure("Az 09\n\xC3\xA9");
        font.measure(text.substr(0, 64));
    }
    return 0;
}

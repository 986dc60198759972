// Any bytes as a UI layout; the widgets go with the auto-release pool.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet =
        (engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {}), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::LayoutReader::widgetFromJsonString(text, "/nonexistent");
    engine::AutoreleasePool::instance().drain();
    return 0;
}

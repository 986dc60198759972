// Any bytes through the JSON converter, as stored boost counts and server
// answers reach it, and the parsed dictionary printed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "app/state/JsonConverter.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet =
        (engine::setLogSink([](engine::LogLevel, const std::string&, const std::string&) {}), true);
    (void)quiet;
    JsonConverter* converter = JsonConverter::sharedConverter();
    engine::Dictionary* parsed = converter->dictionaryFrom(reinterpret_cast<const char*>(data), size);
    if (parsed != nullptr) {
        char* text = converter->strFrom(parsed);
        if (text == nullptr || converter->dictionaryFrom(text) == nullptr) std::abort();
        std::free(text);
    }
    engine::AutoreleasePool::instance().drain();
    return 0;
}

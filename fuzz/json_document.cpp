// Any bytes: the strict JSON check and cJSON agree, and a value's line is
// never past the text.
#include <cjson/cJSON.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/json/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    engine::JsonDocument document;
    std::string error;
    if (!document.parse(text, size, &error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const long lines = 1 + std::count(text, text + size, '\n');
    for (const cJSON* node = document.root(); node != nullptr; node = node->child) {
        const int line = document.lineOf(node);
        if (line < 1 || line > lines) std::abort();
    }
    // what was taken prints and reads back
    char* printed = cJSON_PrintUnformatted(document.root());
    if (printed != nullptr) {
        engine::JsonDocument again;
        if (!again.parse(printed, std::char_traits<char>::length(printed))) std::abort();
        cJSON_free(printed);
    }
    return 0;
}

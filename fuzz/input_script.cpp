// Any bytes as the host's input script.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/InputScript.h"

// Copies the bytes, which need no terminating zero, into a string and parses it; result, events
// and error are dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ScriptEvent> events;
    std::string error;
    host::parseInputScript(text, events, error);
    return 0;
}

#include "host/BuiltInScript.h"

namespace host {

const char* builtInScript() {
    return "# The built-in script: a first launch as a phone plays it.\n"
           "12 quit\n";
}

}  // namespace host

/*
 * Looks headers up by a linear, case-insensitive scan in arrival order, so among repeated names
 * the first one supplies the value.
 */
#include "engine/net/HttpResponse.h"

#include <strings.h>

namespace engine {

std::string HttpResponse::header(const std::string& name) const {
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) return entry.second;
    }
    return std::string();
}

bool HttpResponse::hasHeader(const std::string& name) const {
    for (const auto& entry : headers) {
        if (strcasecmp(entry.first.c_str(), name.c_str()) == 0) return true;
    }
    return false;
}

}  // namespace engine

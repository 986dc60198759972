#pragma once

#include <cstddef>

#include "engine/base/Containers.h"
#include "engine/base/Ref.h"

struct cJSON;

// Converts platform dictionaries, arrays, strings, booleans, JsonNumber and
// JsonNull values to JSON text and back. Objects it creates are autoreleased;
// text it prints is malloc'ed and freed by the caller with free().
class JsonConverter : public engine::Ref {
public:
    static JsonConverter* sharedConverter();
    ~JsonConverter() override = default;

    // the indented JSON text of the dictionary; null for a null dictionary
    char* strFrom(engine::Dictionary* dictionary);
    // the dictionary of a JSON object text; null when the text is not exactly
    // one JSON document (nothing but white space may follow it) or holds
    // another kind of value
    engine::Dictionary* dictionaryFrom(const char* text);
    // the same over length bytes, which may not hold a NUL
    engine::Dictionary* dictionaryFrom(const char* text, std::size_t length);

    // one platform value as a new cJSON tree; null for an unsupported type
    cJSON* getObjJson(engine::Ref* object);
    void convertDictionaryToJson(engine::Dictionary* dictionary, cJSON* json);
    // stops at the first null element
    void convertArrayToJson(engine::Array* array, cJSON* json);

    // one cJSON node as a new autoreleased platform value; null for an unknown kind
    engine::Ref* getJsonObj(cJSON* json);
    // empty the target, then fill it
    void convertJsonToDictionary(cJSON* json, engine::Dictionary* dictionary);
    void convertJsonToArray(cJSON* json, engine::Array* array);

    // containers nested deeper than this are left out (this also stops a
    // container that holds itself)
    static constexpr int kMaxDepth = 1000;

    JsonConverter() = default;

private:
    cJSON* toJson(engine::Ref* object, int depth);
    void fillJsonObject(engine::Dictionary* dictionary, cJSON* json, int depth);
    void fillJsonArray(engine::Array* array, cJSON* json, int depth);
};

/*
 * Translates between trees of platform objects and cJSON trees, and from there to and from text.
 * Each direction is a pair of mutually recursive steps: one turns a single value into its
 * counterpart, the other walks a container and calls the first for each child. Writing carries a
 * depth count, which the public entry points start at zero. A value that can't be converted is
 * left out of its container, and the rest of the conversion goes on. The shared instance holds no
 * data of its own between calls.
 */
#include "app/state/JsonConverter.h"

#include <cjson/cJSON.h>

#include <cstring>

#include "app/state/JsonNull.h"
#include "app/state/JsonNumber.h"
#include "engine/base/Log.h"
#include "engine/json/JsonDocument.h"

namespace {
const char* const kTag = "JsonConverter";
JsonConverter converter;
}  // namespace

JsonConverter* JsonConverter::sharedConverter() { return &converter; }

char* JsonConverter::strFrom(engine::Dictionary* dictionary) {
    if (dictionary == nullptr) return nullptr;
    cJSON* json = cJSON_CreateObject();
    if (json == nullptr) return nullptr;
    convertDictionaryToJson(dictionary, json);
    char* text = cJSON_Print(json);
    // cJSON_Print returns a separate allocation, so the tree can be deleted before the text is
    // handed to the caller.
    cJSON_Delete(json);
    return text;
}

engine::Dictionary* JsonConverter::dictionaryFrom(const char* text) {
    if (text == nullptr) return nullptr;
    return dictionaryFrom(text, std::strlen(text));
}

engine::Dictionary* JsonConverter::dictionaryFrom(const char* text, std::size_t length) {
    if (text == nullptr) return nullptr;
    engine::JsonDocument document;
    // An array or a bare number parses as valid JSON but is refused here, since the result has to
    // be a dictionary.
    if (!document.parse(text, length) || !cJSON_IsObject(document.root())) return nullptr;
    engine::Dictionary* dictionary = engine::Dictionary::create();
    if (dictionary != nullptr) convertJsonToDictionary(document.root(), dictionary);
    return dictionary;
}

cJSON* JsonConverter::getObjJson(engine::Ref* object) { return toJson(object, 0); }

void JsonConverter::convertDictionaryToJson(engine::Dictionary* dictionary, cJSON* json) {
    fillJsonObject(dictionary, json, 0);
}

void JsonConverter::convertArrayToJson(engine::Array* array, cJSON* json) { fillJsonArray(array, json, 0); }

cJSON* JsonConverter::toJson(engine::Ref* object, int depth) {
    if (object == nullptr) return nullptr;
    if (auto* dictionary = dynamic_cast<engine::Dictionary*>(object)) {
        // depth is the number of enclosing levels counted so far. From getObjJson the outermost
        // container is at 0 and the 1000th at 999; the next one arrives with 1000 and is dropped.
        // From strFrom the top dictionary isn't counted, so 1000 levels fit beneath it.
        if (depth >= kMaxDepth) {
            ENGINE_LOGW(kTag, "dictionary nested too deep, left out");
            return nullptr;
        }
        cJSON* json = cJSON_CreateObject();
        // If cJSON could not allocate the object, the fill returns at once and the null result
        // makes the parent skip this entry.
        fillJsonObject(dictionary, json, depth + 1);
        return json;
    }
    if (auto* array = dynamic_cast<engine::Array*>(object)) {
        if (depth >= kMaxDepth) {
            ENGINE_LOGW(kTag, "array nested too deep, left out");
            return nullptr;
        }
        cJSON* json = cJSON_CreateArray();
        fillJsonArray(array, json, depth + 1);
        return json;
    }
    if (auto* string = dynamic_cast<engine::String*>(object)) return cJSON_CreateString(string->getCString());
    // The double is written because it keeps fractions and large values that the int half
    // truncates or clamps; a number made from an int has the same value in both.
    if (auto* number = dynamic_cast<JsonNumber*>(object)) return cJSON_CreateNumber(number->getDoubleValue());
    if (auto* boolean = dynamic_cast<engine::Bool*>(object)) return cJSON_CreateBool(boolean->getValue());
    if (dynamic_cast<JsonNull*>(object) != nullptr) return cJSON_CreateNull();
    ENGINE_LOGW(kTag, "unrecognized type, left out");
    return nullptr;
}

void JsonConverter::fillJsonObject(engine::Dictionary* dictionary, cJSON* json, int depth) {
    if (dictionary == nullptr || json == nullptr) return;
    for (const auto& entry : *dictionary) {
        cJSON* item = toJson(entry.value, depth);
        // cJSON copies the key and takes ownership of item, so deleting the root later frees the
        // whole tree. A value that gave null leaves no trace of its key.
        if (item != nullptr) cJSON_AddItemToObject(json, entry.key.c_str(), item);
    }
}

void JsonConverter::fillJsonArray(engine::Array* array, cJSON* json, int depth) {
    if (array == nullptr || json == nullptr) return;
    for (engine::Ref* element : *array) {
        // A null pointer ends the array, so 1, null, 2 gives [1]. A JSON null inside an array has
        // to be a JsonNull object, which is written and does not stop the loop.
        if (element == nullptr) break;
        cJSON* item = toJson(element, depth);
        // An element that can't be converted leaves no gap: those after it move down one index.
        if (item != nullptr) cJSON_AddItemToArray(json, item);
    }
}

engine::Ref* JsonConverter::getJsonObj(cJSON* json) {
    if (json == nullptr) return nullptr;
    if (cJSON_IsFalse(json)) return engine::Bool::create(false);
    if (cJSON_IsTrue(json)) return engine::Bool::create(true);
    if (cJSON_IsNull(json)) return JsonNull::create();
    // valuedouble is taken rather than cJSON's int field, so 2.5 stays 2.5 and the int half is
    // derived by JsonNumber.
    if (cJSON_IsNumber(json)) return JsonNumber::createWithDouble(json->valuedouble);
    if (cJSON_IsString(json)) return engine::String::create(json->valuestring != nullptr ? json->valuestring : "");
    if (cJSON_IsArray(json)) {
        engine::Array* array = engine::Array::create();
        convertJsonToArray(json, array);
        return array;
    }
    if (cJSON_IsObject(json)) {
        engine::Dictionary* dictionary = engine::Dictionary::create();
        convertJsonToDictionary(json, dictionary);
        return dictionary;
    }
    ENGINE_LOGW(kTag, "unrecognized type, left out");
    return nullptr;
}

void JsonConverter::convertJsonToDictionary(cJSON* json, engine::Dictionary* dictionary) {
    if (dictionary == nullptr) return;
    // Emptying comes before the null check, so a null json yields an empty target instead of one
    // with stale entries.
    dictionary->removeAllObjects();
    if (json == nullptr) return;
    for (cJSON* member = json->child; member != nullptr; member = member->next) {
        engine::Ref* value = getJsonObj(member);
        // Only members of an object carry a name; an array node passed here would leave the
        // dictionary empty.
        if (value != nullptr && member->string != nullptr) dictionary->setObject(value, member->string);
    }
}

void JsonConverter::convertJsonToArray(cJSON* json, engine::Array* array) {
    if (array == nullptr) return;
    array->removeAllObjects();
    if (json == nullptr) return;
    for (cJSON* element = json->child; element != nullptr; element = element->next) {
        engine::Ref* value = getJsonObj(element);
        if (value != nullptr) array->addObject(value);
    }
}

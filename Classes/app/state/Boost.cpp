#include "app/state/Boost.h"

#include <cstdio>
#include <cstdlib>

#include "app/state/ClampToInt.h"
#include "app/state/JsonConverter.h"
#include "app/state/JsonNumber.h"
#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace {
const char* const kCountMember = "count";
}

Boost::Boost(const BoostTypes& type, ICountChanged* listener, const std::string& key)
    : type_(type), key_(key), listener_(listener) {}

void Boost::SetCount(const int& count) {
    count_ = count;
    if (listener_ != nullptr) listener_->OnCountChanged(this, count);
}

void Boost::AddToCount(int units) { SetCount(classic::AddClamped(GetCount(), units)); }

void Boost::Save() {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    JsonNumber* number = JsonNumber::create(count_);
    if (dictionary == nullptr || number == nullptr) {
        ENGINE_LOGE("Boost", "out of memory, count of %s not saved", key_.c_str());
        return;
    }
    dictionary->setObject(number, kCountMember);
    char* text = JsonConverter::sharedConverter()->strFrom(dictionary);
    if (text == nullptr) {
        ENGINE_LOGE("Boost", "count of %s not saved", key_.c_str());
        return;
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(key_, text);
    store->flush();
    // The converter hands over malloc'ed text, so it is released with free, not delete.
    std::free(text);
}

bool Boost::Load() {
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(key_, "");
    if (text.empty()) return false;
    // Text that is no JSON object, or that lacks a numeric count, leaves count_ as it was; the
    // listener is still told and the result is still true.
    if (engine::Dictionary* dictionary = JsonConverter::sharedConverter()->dictionaryFrom(text.data(), text.size())) {
        if (auto* number = dynamic_cast<JsonNumber*>(dictionary->objectForKey(kCountMember))) {
            count_ = number->getIntValue();
        }
    }
    if (listener_ != nullptr) listener_->OnCountChanged(this, count_);
    return true;
}

std::string Boost::KeyFor(BoostTypes type) {
    char key[32];
    std::snprintf(key, sizeof key, "%d_boost", static_cast<int>(type));
    return key;
}

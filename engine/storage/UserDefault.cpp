// In-memory stand-in; replaced by the SQLite-backed store.
#include "engine/storage/UserDefault.h"

#include <map>
#include <variant>

namespace engine {

struct UserDefault::Impl {
    std::map<std::string, std::variant<bool, int, float, double, std::string>> values;
};

namespace {
std::string storePath = ":memory:";
UserDefault* instance = nullptr;
}  // namespace

UserDefault::UserDefault() : impl_(new Impl()) {}
UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance() {
    if (instance == nullptr) instance = new UserDefault();
    return instance;
}

template <class T>
static T readAs(const std::map<std::string, std::variant<bool, int, float, double, std::string>>& values,
                const std::string& key, T fallback) {
    auto found = values.find(key);
    if (found == values.end()) return fallback;
    if (const T* v = std::get_if<T>(&found->second)) return *v;
    return fallback;
}

bool UserDefault::getBoolForKey(const std::string& key, bool d) { return readAs(impl_->values, key, d); }
int UserDefault::getIntegerForKey(const std::string& key, int d) { return readAs(impl_->values, key, d); }
float UserDefault::getFloatForKey(const std::string& key, float d) { return readAs(impl_->values, key, d); }
double UserDefault::getDoubleForKey(const std::string& key, double d) { return readAs(impl_->values, key, d); }
std::string UserDefault::getStringForKey(const std::string& key, const std::string& d) {
    return readAs(impl_->values, key, d);
}

void UserDefault::setBoolForKey(const std::string& key, bool v) { impl_->values[key] = v; }
void UserDefault::setIntegerForKey(const std::string& key, int v) { impl_->values[key] = v; }
void UserDefault::setFloatForKey(const std::string& key, float v) { impl_->values[key] = v; }
void UserDefault::setDoubleForKey(const std::string& key, double v) { impl_->values[key] = v; }
void UserDefault::setStringForKey(const std::string& key, const std::string& v) { impl_->values[key] = v; }

bool UserDefault::hasKey(const std::string& key) { return impl_->values.count(key) != 0; }
void UserDefault::deleteValueForKey(const std::string& key) { impl_->values.erase(key); }
void UserDefault::flush() {}

void UserDefault::setStorePath(const std::string& path) {
    storePath = path;
    delete instance;
    instance = nullptr;
}

std::string UserDefault::getStorePath() { return storePath; }

}  // namespace engine

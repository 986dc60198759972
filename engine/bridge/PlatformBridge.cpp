/*
 * Implements a tagged value and a registry of callable methods keyed by text. The value factories
 * set the kind together with the member that belongs to it, and the readers check the kind before
 * touching that member. A call builds the key, copies the method out of the map under the mutex
 * and runs the copy after the lock is released.
 */
#include "engine/bridge/PlatformBridge.h"

#include <mutex>

namespace engine {
namespace {

// Class path "A", name "run" and signature "()V" give "A.run()V". The signature is part of the
// key, so overloads are separate entries and a lookup must match it exactly.
std::string methodKey(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath + "." + name + signature;
}

std::mutex& registryMutex() {
    // A function-local static is built on first use, so the mutex is ready even for a registration
    // made during static initialisation.
    static std::mutex m;
    return m;
}

}  // namespace

BridgeValue BridgeValue::boolean(bool v) {
    BridgeValue value;
    value.kind_ = Kind::Bool;
    value.bool_ = v;
    return value;
}

BridgeValue BridgeValue::integer(long long v) {
    BridgeValue value;
    value.kind_ = Kind::Int;
    value.int_ = v;
    return value;
}

BridgeValue BridgeValue::real(double v) {
    BridgeValue value;
    value.kind_ = Kind::Double;
    value.double_ = v;
    return value;
}

BridgeValue BridgeValue::string(std::string v) {
    BridgeValue value;
    value.kind_ = Kind::String;
    value.text_ = std::move(v);
    return value;
}

BridgeValue BridgeValue::bytes(std::string v) {
    BridgeValue value;
    value.kind_ = Kind::Bytes;
    // Bytes share text_ with String and may contain zero bytes; only the kind tells the two apart.
    value.text_ = std::move(v);
    return value;
}

BridgeValue BridgeValue::object(std::map<std::string, BridgeValue> fields) {
    BridgeValue value;
    value.kind_ = Kind::Object;
    // Copies of an object value share this one map, which keeps copying cheap; no method changes
    // the map once it is built.
    value.fields_ = std::make_shared<std::map<std::string, BridgeValue>>(std::move(fields));
    return value;
}

bool BridgeValue::asBool(bool fallback) const {
    if (kind_ == Kind::Bool) return bool_;
    if (kind_ == Kind::Int) return int_ != 0;
    return fallback;
}

// A Double is not truncated: asInt on 2.0 returns the fallback, while asDouble does accept an Int.
long long BridgeValue::asInt(long long fallback) const {
    if (kind_ == Kind::Int) return int_;
    if (kind_ == Kind::Bool) return bool_ ? 1 : 0;
    return fallback;
}

double BridgeValue::asDouble(double fallback) const {
    if (kind_ == Kind::Double) return double_;
    if (kind_ == Kind::Int) return static_cast<double>(int_);
    return fallback;
}

std::string BridgeValue::asString(const std::string& fallback) const {
    if (kind_ == Kind::String || kind_ == Kind::Bytes) return text_;
    return fallback;
}

const BridgeValue& BridgeValue::field(const std::string& name) const {
    // One lasting Null value serves every miss, so lookups can be chained through absent fields. A
    // reference to a found field is valid only while some copy of the object keeps the map alive.
    static const BridgeValue none;
    if (kind_ != Kind::Object || !fields_) return none;
    auto found = fields_->find(name);
    return found == fields_->end() ? none : found->second;
}

bool BridgeValue::hasField(const std::string& name) const {
    return kind_ == Kind::Object && fields_ && fields_->count(name) != 0;
}

PlatformBridge* PlatformBridge::getInstance() {
    // The instance is never deleted, so it can still be used while other statics are being
    // destroyed.
    static PlatformBridge* instance = new PlatformBridge();
    return instance;
}

void PlatformBridge::registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                                    Method method) {
    std::lock_guard<std::mutex> lock(registryMutex());
    // Registering an existing key replaces its method.
    methods_[methodKey(classPath, name, signature)] = std::move(method);
}

void PlatformBridge::unregisterMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature) {
    std::lock_guard<std::mutex> lock(registryMutex());
    methods_.erase(methodKey(classPath, name, signature));
}

void PlatformBridge::unregisterAll() {
    std::lock_guard<std::mutex> lock(registryMutex());
    methods_.clear();
}

bool PlatformBridge::hasMethod(const std::string& classPath, const std::string& name,
                               const std::string& signature) const {
    std::lock_guard<std::mutex> lock(registryMutex());
    return methods_.count(methodKey(classPath, name, signature)) != 0;
}

std::optional<BridgeValue> PlatformBridge::callStatic(const std::string& classPath, const std::string& name,
                                                      const std::string& signature,
                                                      const std::vector<BridgeValue>& args) const {
    Method method;
    {
        std::lock_guard<std::mutex> lock(registryMutex());
        auto found = methods_.find(methodKey(classPath, name, signature));
        // An empty optional means not found, which differs from a method that ran and answered
        // Null.
        if (found == methods_.end()) return std::nullopt;
        // The copy lets the method register, unregister or call others without locking the
        // non-recursive mutex twice, and keeps it alive if its entry is removed meanwhile.
        method = found->second;
    }
    return method(args);
}

}  // namespace engine

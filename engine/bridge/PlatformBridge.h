#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A value passed to or returned by a static method of the platform half.
class BridgeValue {
public:
    enum class Kind { Null, Bool, Int, Double, String, Bytes, Object };

    BridgeValue() = default;
    static BridgeValue null() { return {}; }
    static BridgeValue boolean(bool v);
    static BridgeValue integer(long long v);
    static BridgeValue real(double v);
    static BridgeValue string(std::string v);
    static BridgeValue bytes(std::string v);
    // an object with named fields
    static BridgeValue object(std::map<std::string, BridgeValue> fields);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool asBool(bool fallback = false) const;
    long long asInt(long long fallback = 0) const;
    double asDouble(double fallback = 0.0) const;
    // the text of a String (or the raw bytes of Bytes); fallback otherwise
    std::string asString(const std::string& fallback = std::string()) const;
    // a field of an Object; a Null value when absent
    const BridgeValue& field(const std::string& name) const;
    bool hasField(const std::string& name) const;

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    long long int_ = 0;
    double double_ = 0.0;
    std::string text_;
    std::shared_ptr<std::map<std::string, BridgeValue>> fields_;
};

// Static methods of the platform half, looked up by class path, method name
// and signature. The desktop host and the tests register the methods they
// answer; a method that is not registered cannot be found, and its caller
// then gives its neutral answer. Methods run on the calling thread.
class PlatformBridge {
public:
    using Method = std::function<BridgeValue(const std::vector<BridgeValue>& args)>;

    static PlatformBridge* getInstance();

    void registerMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                        Method method);
    void unregisterMethod(const std::string& classPath, const std::string& name, const std::string& signature);
    void unregisterAll();
    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;

    // the method's answer, or nothing when the method cannot be found
    std::optional<BridgeValue> callStatic(const std::string& classPath, const std::string& name,
                                          const std::string& signature,
                                          const std::vector<BridgeValue>& args = {}) const;

private:
    PlatformBridge() = default;
    std::map<std::string, Method> methods_;
};

}  // namespace engine

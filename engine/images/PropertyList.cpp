#include "engine/images/PropertyList.h"

#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace engine {

struct PlistBuilder {
    static bool build(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) {
        if (depth > 64) {
            error = "nesting too deep";
            return false;
        }
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            out.type_ = PlistValue::Type::Dict;
            std::string key;
            bool haveKey = false;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                if (std::strcmp(child.name(), "key") == 0) {
                    key = child.text().get();
                    haveKey = true;
                    continue;
                }
                if (!haveKey) {
                    error = "dictionary value without a key";
                    return false;
                }
                PlistValue value;
                if (!build(child, value, error, depth + 1)) return false;
                out.members_.emplace_back(key, std::move(value));
                haveKey = false;
            }
            return true;
        }
        if (std::strcmp(name, "array") == 0) {
            out.type_ = PlistValue::Type::Array;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                PlistValue value;
                if (!build(child, value, error, depth + 1)) return false;
                out.items_.push_back(std::move(value));
            }
            return true;
        }
        if (std::strcmp(name, "string") == 0) {
            out.type_ = PlistValue::Type::String;
            out.text_ = node.text().get();
            return true;
        }
        if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
            out.type_ = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
            out.text_ = node.text().get();
            out.number_ = std::strtod(out.text_.c_str(), nullptr);
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.type_ = PlistValue::Type::Bool;
            out.boolean_ = name[0] == 't';
            return true;
        }
        if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
            out.type_ = std::strcmp(name, "data") == 0 ? PlistValue::Type::Data : PlistValue::Type::Date;
            out.text_ = node.text().get();
            return true;
        }
        error = std::string("unknown element <") + name + ">";
        return false;
    }
};

const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& member : members_) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

std::string PlistValue::asString() const {
    switch (type_) {
        case Type::Bool:
            return boolean_ ? "true" : "false";
        case Type::Dict:
        case Type::Array:
        case Type::None:
            return {};
        default:
            return text_;
    }
}

double PlistValue::asNumber() const {
    switch (type_) {
        case Type::Integer:
        case Type::Real:
            return number_;
        case Type::Bool:
            return boolean_ ? 1.0 : 0.0;
        case Type::String:
            return std::strtod(text_.c_str(), nullptr);
        default:
            return 0.0;
    }
}

bool PlistValue::asBool() const {
    switch (type_) {
        case Type::Bool:
            return boolean_;
        case Type::Integer:
        case Type::Real:
            return number_ != 0.0;
        case Type::String:
            return text_ == "true" || text_ == "YES" || text_ == "1";
        default:
            return false;
    }
}

bool PlistValue::parse(const std::string& text, PlistValue& root, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        error = result.description();
        return false;
    }
    pugi::xml_node plist = doc.child("plist");
    if (!plist) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node value = plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!value) {
        error = "empty <plist>";
        return false;
    }
    root = PlistValue();
    return PlistBuilder::build(value, root, error, 0);
}

}  // namespace engine

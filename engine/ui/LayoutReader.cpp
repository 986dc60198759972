/*
 * Turns JSON layout text into a tree of widgets. widgetFromFile and widgetFromJsonString both end
 * in buildLayout, which parses the text and gives the root object to a Builder. For each object,
 * Builder::build makes the widget, applies the members of its type, then the common ones, then
 * recurses into the children. A bad member records an error and returns false, and that failure
 * travels up until the whole build gives null. folder_, resourceType_ and where_ are state that
 * the steps share, so their order matters.
 */
#include "engine/ui/LayoutReader.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
namespace {

constexpr const char* kTag = "LayoutReader";
// The root is depth 0, so 65 levels pass and the 66th fails. This bounds the recursion in build.
constexpr int kMaxDepth = 64;

// Reads the members of one widget object; the first error is kept, with the
// line it is on.
class Builder {
public:
    // Keeps a reference to the document, which must outlive the builder. The folder must be empty
    // or end in '/', as imagePath joins by plain concatenation.
    Builder(std::string folder, const JsonDocument& document) : folder_(std::move(folder)), document_(document) {}

    Widget* build(const cJSON* object, int depth);
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& message, const cJSON* at) {
        if (error_.empty()) {
            const int line = document_.lineOf(at);
            error_ = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + where_ + ": " + message;
        }
        return false;
    }
    // Keys are matched with case, and a null result means absent. A member written as JSON null is
    // present, so the readers reject it for its type.
    static const cJSON* member(const cJSON* object, const char* key) {
        return cJSON_GetObjectItemCaseSensitive(object, key);
    }
    static std::string quoted(const char* key) { return std::string("\"") + key + "\""; }
    // Each reader leaves out untouched when the member is absent and fails when
    // it has the wrong type or is out of range.
    bool readString(const cJSON* object, const char* key, std::string& out) {
        const cJSON* item = member(object, key);
        if (item == nullptr) return true;
        if (!cJSON_IsString(item)) return fail(quoted(key) + " must be a string", item);
        out = item->valuestring;
        return true;
    }
    // a number that a float holds
    bool floatOf(const cJSON* item, const std::string& what, float& out) {
        if (!cJSON_IsNumber(item)) return fail(what + " must be a number", item);
        const double value = item->valuedouble;
        // Checked before the cast, since converting a double beyond the float range is undefined
        // behaviour: 1e39 fails here, 1e38 passes.
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
            return fail(what + " is out of range", item);
        }
        out = static_cast<float>(value);
        return true;
    }
    bool readNumber(const cJSON* object, const char* key, float& out) {
        const cJSON* item = member(object, key);
        return item == nullptr || floatOf(item, quoted(key), out);
    }
    bool readInt(const cJSON* object, const char* key, int& out) {
        const cJSON* item = member(object, key);
        if (item == nullptr) return true;
        if (!cJSON_IsNumber(item)) return fail(quoted(key) + " must be a number", item);
        const double raw = item->valuedouble;
        // The floor test catches fractions and NaN, the bounds catch what an int cannot hold: 3.0
        // is read as 3, while 2.5 and 3000000000 fail.
        if (raw != std::floor(raw) || raw < -2147483648.0 || raw > 2147483647.0) {
            return fail(quoted(key) + " must be an integer", item);
        }
        out = static_cast<int>(raw);
        return true;
    }
    bool readBool(const cJSON* object, const char* key, bool& out) {
        const cJSON* item = member(object, key);
        if (item == nullptr) return true;
        if (!cJSON_IsBool(item)) return fail(quoted(key) + " must be true or false", item);
        out = cJSON_IsTrue(item) != 0;
        return true;
    }
    bool readNumbers(const cJSON* object, const char* key, float* out, int count) {
        const cJSON* item = member(object, key);
        if (item == nullptr) return true;
        // The count must match exactly. If an element fails, the ones before it are already
        // written to out, so callers pass a local array and copy from it only on success.
        if (!cJSON_IsArray(item) || cJSON_GetArraySize(item) != count) {
            return fail(quoted(key) + " must be an array of " + std::to_string(count) + " numbers", item);
        }
        for (int i = 0; i < count; ++i) {
            if (!floatOf(cJSON_GetArrayItem(item, i), quoted(key) + "[" + std::to_string(i) + "]", out[i])) {
                return false;
            }
        }
        return true;
    }
    bool readPair(const cJSON* object, const char* key, Vec2& out) {
        // Starting from the values in out makes an absent member write the same pair back.
        float values[2] = {out.x, out.y};
        if (!readNumbers(object, key, values, 2)) return false;
        out = Vec2(values[0], values[1]);
        return true;
    }
    // present tells a colour that was given from one left out, which out alone cannot show. The
    // casts cut fractions off: 127.9 becomes 127.
    bool readColor(const cJSON* object, const char* key, Color3B& out, bool& present) {
        float values[3] = {0, 0, 0};
        present = member(object, key) != nullptr;
        if (!readNumbers(object, key, values, 3)) return false;
        if (!present) return true;
        for (float v : values) {
            if (v < 0 || v > 255) return fail(quoted(key) + " components must be 0 to 255", member(object, key));
        }
        out =
            Color3B(static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2]));
        return true;
    }
    bool readAlignment(const cJSON* object, TextHAlignment& out) {
        std::string align;
        if (!readString(object, "align", align)) return false;
        // An empty string counts as absent and keeps the caller's alignment.
        if (align.empty()) return true;
        if (align == "left") {
            out = TextHAlignment::LEFT;
        } else if (align == "center") {
            out = TextHAlignment::CENTER;
        } else if (align == "right") {
            out = TextHAlignment::RIGHT;
        } else {
            return fail("\"align\" must be left, center or right", member(object, "align"));
        }
        return true;
    }
    // an image name as the widget loads it: next to the layout when it is there
    std::string imagePath(const std::string& name) const {
        // Frame names are not file paths, and an absolute name or an empty folder leaves nothing
        // to join. Otherwise folder "ui/" and name "a.png" give "ui/a.png" if that file exists, or
        // else plain "a.png".
        if (name.empty() || name.front() == '/' || folder_.empty() || resourceType_ == TextureResType::PLIST) {
            return name;
        }
        const std::string local = folder_ + name;
        return FileUtils::getInstance()->isFileExist(local) ? local : name;
    }
    bool readImage(const cJSON* object, const char* key, std::string& out) {
        if (!readString(object, key, out)) return false;
        out = imagePath(out);
        return true;
    }

    Widget* make(const std::string& type);
    bool readCommon(const cJSON* object, Widget* widget);
    bool readSpecific(const cJSON* object, Widget* widget);

    std::string folder_;
    const JsonDocument& document_;
    std::string error_;
    // The widget being read, for error texts. A widget without a name keeps its parent's entry, or
    // "root" at the top.
    std::string where_ = "root";
    // Set afresh for each widget; a child does not inherit it from its parent.
    TextureResType resourceType_ = TextureResType::LOCAL;
};

// Type names are matched exactly, with case. A new widget type needs a line here and, if it has
// members of its own, a branch in readSpecific.
Widget* Builder::make(const std::string& type) {
    if (type == "Widget") return Widget::create();
    if (type == "Layout") return Layout::create();
    if (type == "Button") return Button::create();
    if (type == "CheckBox") return CheckBox::create();
    if (type == "ImageView") return ImageView::create();
    if (type == "Text") return Text::create();
    if (type == "TextBMFont") return TextBMFont::create();
    if (type == "LoadingBar") return LoadingBar::create();
    if (type == "TextField") return TextField::create();
    return nullptr;
}

// Builds one widget with everything below it, or returns null after recording an error. A failure
// in a child drops the whole tree, not just that branch. Nothing is deleted on the way out:
// half-built widgets are left to the autorelease that their create functions arrange, as those of
// Layout and ImageView do.
Widget* Builder::build(const cJSON* object, int depth) {
    if (depth > kMaxDepth) {
        fail("widgets nested too deep", object);
        return nullptr;
    }
    if (!cJSON_IsObject(object)) {
        fail("a widget must be an object", object);
        return nullptr;
    }
    std::string name;
    std::string type;
    if (!readString(object, "name", name) || !readString(object, "type", type)) return nullptr;
    // Set before the type is checked, so that errors about the type already carry this widget's
    // name.
    if (!name.empty()) where_ = name;
    if (type.empty()) {
        fail("\"type\" is missing", object);
        return nullptr;
    }
    Widget* widget = make(type);
    if (widget == nullptr) {
        fail("unknown widget type \"" + type + "\"", member(object, "type"));
        return nullptr;
    }
    widget->setName(name);

    std::string resourceType;
    if (!readString(object, "resourceType", resourceType)) return nullptr;
    // Must be settled before readSpecific, whose image look-ups and loads depend on it. An absent
    // or empty value means files.
    if (resourceType.empty() || resourceType == "file") {
        resourceType_ = TextureResType::LOCAL;
    } else if (resourceType == "frame") {
        resourceType_ = TextureResType::PLIST;
    } else {
        fail("\"resourceType\" must be file or frame", member(object, "resourceType"));
        return nullptr;
    }

    // Type members go first because they can change what readCommon takes as defaults: scale-9 on
    // an ImageView turns content sizing off, and readCommon then reads that flag back from the
    // widget.
    if (!readSpecific(object, widget) || !readCommon(object, widget)) return nullptr;

    const cJSON* children = member(object, "children");
    if (children != nullptr) {
        if (!cJSON_IsArray(children)) {
            fail("\"children\" must be an array", children);
            return nullptr;
        }
        // Reading a named child changes where_. It is put back after each child, so that an
        // unnamed sibling is reported under the parent and not under the child before it.
        const std::string parentWhere = where_;
        const cJSON* child = nullptr;
        cJSON_ArrayForEach(child, children) {
            Widget* built = build(child, depth + 1);
            if (built == nullptr) return nullptr;
            int zOrder = 0;
            // The z-order is an argument of the parent's addChild, so it is read here and not in
            // readCommon; on the root object it is not read at all. where_ still names the child
            // at this point, so an error points to it.
            if (cJSON_IsObject(child) && !readInt(child, "zOrder", zOrder)) return nullptr;
            widget->addChild(built, zOrder);
            where_ = parentWhere;
        }
    }
    return widget;
}

// Applies the members that all types share. Sizing mode, size, position, anchor, touch flag and
// colour default to the widget's own values, so an absent member keeps what init or readSpecific
// set. Scale, rotation, visibility, enabled flag, tags, opacity and callback name fall back to
// fixed values instead and are set even when absent.
bool Builder::readCommon(const cJSON* object, Widget* widget) {
    bool ignoreSize = widget->isIgnoreContentAdaptWithSize();
    if (!readBool(object, "ignoreSize", ignoreSize)) return false;
    // An explicit "ignoreSize" wins over the mode that "scale9" chose for an ImageView in
    // readSpecific.
    if (ignoreSize != widget->isIgnoreContentAdaptWithSize()) widget->ignoreContentAdaptWithSize(ignoreSize);

    Vec2 size(widget->getCustomSize().width, widget->getCustomSize().height);
    if (!readPair(object, "size", size)) return false;
    if (size.x < 0 || size.y < 0) return fail("\"size\" must not be negative", member(object, "size"));
    widget->setContentSize(Size(size.x, size.y));

    Vec2 position = widget->getPosition();
    Vec2 anchor = widget->getAnchorPoint();
    if (!readPair(object, "position", position) || !readPair(object, "anchor", anchor)) return false;
    widget->setPosition(position);
    widget->setAnchorPoint(anchor);

    float scale = 1.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    if (!readNumber(object, "scale", scale)) return false;
    // "scale" fills both axes first, then each axis may override it: scale 2 with scaleX 3 gives 3
    // and 2.
    scaleX = scaleY = scale;
    if (!readNumber(object, "scaleX", scaleX) || !readNumber(object, "scaleY", scaleY)) return false;
    widget->setScale(scaleX, scaleY);

    float rotation = 0.0f;
    if (!readNumber(object, "rotation", rotation)) return false;
    widget->setRotation(rotation);

    bool visible = true;
    bool touchable = widget->isTouchEnabled();
    bool enabled = true;
    if (!readBool(object, "visible", visible) || !readBool(object, "touchable", touchable) ||
        !readBool(object, "enabled", enabled)) {
        return false;
    }
    widget->setVisible(visible);
    widget->setTouchEnabled(touchable);
    widget->setEnabled(enabled);

    int tag = Node::kInvalidTag;
    int actionTag = 0;
    int opacity = 255;
    if (!readInt(object, "tag", tag) || !readInt(object, "actionTag", actionTag) ||
        !readInt(object, "opacity", opacity)) {
        return false;
    }
    // Checked while still an int, since the cast to uint8_t wraps: 256 would become 0 and -1 would
    // become 255.
    if (opacity < 0 || opacity > 255) return fail("\"opacity\" must be 0 to 255", member(object, "opacity"));
    widget->setTag(tag);
    widget->setActionTag(actionTag);
    widget->setOpacity(static_cast<uint8_t>(opacity));

    Color3B color = widget->getColor();
    bool hasColor = false;
    if (!readColor(object, "color", color, hasColor)) return false;
    if (hasColor) widget->setColor(color);

    std::string callback;
    if (!readString(object, "callback", callback)) return false;
    widget->setCallbackName(callback);
    return true;
}

// Picks the branch by the widget's dynamic type and returns from it; a plain Widget matches none
// and succeeds. The five members read up front are checked for every type, so a wrong type in one
// of them fails the layout even where the widget has no use for it.
bool Builder::readSpecific(const cJSON* object, Widget* widget) {
    const TextureResType res = resourceType_;
    std::string image;
    std::string text;
    std::string font;
    float fontSize = 0.0f;
    bool scale9 = false;
    if (!readImage(object, "image", image) || !readString(object, "text", text) || !readString(object, "font", font) ||
        !readNumber(object, "fontSize", fontSize) || !readBool(object, "scale9", scale9)) {
        return false;
    }
    // A size of 0, given or by default, passes and means that the widget's own font size is left
    // as it is.
    if (fontSize < 0) return fail("\"fontSize\" must not be negative", member(object, "fontSize"));

    if (auto* layout = dynamic_cast<Layout*>(widget)) {
        Color3B color;
        bool hasColor = false;
        int opacity = 255;
        std::string background;
        bool clipping = false;
        if (!readColor(object, "backgroundColor", color, hasColor) || !readInt(object, "backgroundOpacity", opacity) ||
            !readImage(object, "backgroundImage", background) || !readBool(object, "clipping", clipping)) {
            return false;
        }
        if (opacity < 0 || opacity > 255) {
            return fail("\"backgroundOpacity\" must be 0 to 255", member(object, "backgroundOpacity"));
        }
        // Giving a colour is what switches the fill on. Without it the type is left alone, though
        // the opacity below is still stored.
        if (hasColor) {
            layout->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
            layout->setBackGroundColor(color);
        }
        layout->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
        if (!background.empty()) layout->setBackGroundImage(background, res);
        layout->setClippingEnabled(clipping);
        return true;
    }
    if (auto* button = dynamic_cast<Button*>(widget)) {
        std::string pressed;
        std::string disabled;
        Color3B textColor = Color3B::white();
        bool hasTextColor = false;
        if (!readImage(object, "pressedImage", pressed) || !readImage(object, "disabledImage", disabled) ||
            !readColor(object, "textColor", textColor, hasTextColor)) {
            return false;
        }
        button->setScale9Enabled(scale9);
        button->loadTextures(image, pressed, disabled, res);
        if (!font.empty()) button->setTitleFontName(font);
        if (fontSize > 0) button->setTitleFontSize(fontSize);
        if (hasTextColor) button->setTitleColor(textColor);
        if (!text.empty()) button->setTitleText(text);
        return true;
    }
    if (auto* box = dynamic_cast<CheckBox*>(widget)) {
        std::string cross;
        std::string pressed;
        std::string disabled;
        std::string crossDisabled;
        bool selected = false;
        if (!readImage(object, "crossImage", cross) || !readImage(object, "pressedImage", pressed) ||
            !readImage(object, "disabledImage", disabled) || !readImage(object, "crossDisabledImage", crossDisabled) ||
            !readBool(object, "selected", selected)) {
            return false;
        }
        // The order differs from that of the reads above: the pressed image goes second and the
        // cross third. Absent images are passed on as empty names.
        box->loadTextures(image, pressed, cross, disabled, crossDisabled, res);
        box->setSelected(selected);
        return true;
    }
    if (auto* view = dynamic_cast<ImageView*>(widget)) {
        // Comes before the load so that the size update inside loadTexture already runs in the
        // chosen sizing mode.
        view->setScale9Enabled(scale9);
        view->loadTexture(image, res);
        return true;
    }
    if (auto* label = dynamic_cast<Text*>(widget)) {
        TextHAlignment align = TextHAlignment::LEFT;
        if (!readAlignment(object, align)) return false;
        // Unlike a button's title font, this name is passed on even when it is empty.
        label->setFontName(font);
        if (fontSize > 0) label->setFontSize(fontSize);
        label->setTextHorizontalAlignment(align);
        label->setString(text);
        return true;
    }
    if (auto* label = dynamic_cast<TextBMFont*>(widget)) {
        label->setString(text);
        // The font is a file here, so its name goes through the same folder look-up as images,
        // unless "resourceType" is frame. A missing one is only logged, and the layout still
        // loads.
        if (!font.empty()) {
            label->setFntFile(imagePath(font));
        } else {
            ENGINE_LOGW(kTag, "%s: TextBMFont without \"font\"", where_.c_str());
        }
        return true;
    }
    if (auto* bar = dynamic_cast<LoadingBar*>(widget)) {
        float percent = 100.0f;
        std::string direction;
        if (!readNumber(object, "percent", percent) || !readString(object, "direction", direction)) return false;
        // An absent or empty direction means left; any other unknown word fails the layout.
        if (direction.empty() || direction == "left") {
            bar->setDirection(LoadingBar::Direction::LEFT);
        } else if (direction == "right") {
            bar->setDirection(LoadingBar::Direction::RIGHT);
        } else {
            return fail("\"direction\" must be left or right", member(object, "direction"));
        }
        bar->setScale9Enabled(scale9);
        bar->loadTexture(image, res);
        bar->setPercent(percent);
        return true;
    }
    if (auto* field = dynamic_cast<TextField*>(widget)) {
        std::string placeholder;
        int maxLength = 0;
        bool password = false;
        if (!readString(object, "placeholder", placeholder) || !readInt(object, "maxLength", maxLength) ||
            !readBool(object, "password", password)) {
            return false;
        }
        if (maxLength < 0) return fail("\"maxLength\" must not be negative", member(object, "maxLength"));
        field->setFontName(font);
        if (fontSize > 0) field->setFontSize(fontSize);
        field->setPlaceHolder(placeholder);
        // Zero turns the limit off instead of forbidding text: maxLength 0 gives no limit, 12
        // gives a limit of 12.
        field->setMaxLengthEnabled(maxLength > 0);
        field->setMaxLength(maxLength);
        field->setPasswordEnabled(password);
        field->setString(text);
        return true;
    }
    return true;
}

// Keeps the trailing slash, which imagePath relies on: "ui/menu/main.json" gives "ui/menu/", and
// "main.json" gives an empty folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

namespace {

// the root widget of a layout text; source names it in the error
Widget* buildLayout(const std::string& json, const std::string& resourceFolder, const std::string& source) {
    JsonDocument document;
    std::string error;
    if (!document.parse(json, &error)) {
        ENGINE_LOGE(kTag, "layout %s is not one JSON document: %s", source.c_str(), error.c_str());
        return nullptr;
    }
    std::string folder = resourceFolder;
    // "res" and "res/" both end up as "res/". An empty folder must stay empty, since a lone '/'
    // would point to the file system root.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    Builder builder(folder, document);
    Widget* root = builder.build(document.root(), 0);
    if (root == nullptr) {
        ENGINE_LOGE(kTag, "malformed layout %s: %s", source.c_str(), builder.error().c_str());
        return nullptr;
    }
    return root;
}

}  // namespace

Widget* LayoutReader::widgetFromFile(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    // The resolved path, not the name passed in, gives the image folder, so images are looked up
    // beside the file that was found.
    const std::string path = files->fullPathForFilename(file);
    std::string text;
    if (path.empty() || !files->getData(path, text)) {
        ENGINE_LOGE(kTag, "layout not found: %s", file.c_str());
        return nullptr;
    }
    return buildLayout(text, folderOf(path), path);
}

Widget* LayoutReader::widgetFromJsonString(const std::string& json, const std::string& resourceFolder) {
    // There is no path to log, so "(text)" names the source. With the default empty folder, image
    // names are left as written.
    return buildLayout(json, resourceFolder, "(text)");
}

}  // namespace ui
}  // namespace engine

/*
 * Edits a single line of UTF-8 text, limits its length in code points and reports attaching,
 * typing and deleting to one listener. Typed text goes through setString(), which cuts it to the
 * limit and updates the size; deleting shortens the text directly, since a shorter text still
 * fits. Events are fired after the field's state has changed, so the listener sees the new text or
 * attachment.
 */
#include "engine/ui/TextField.h"

#include <algorithm>

#include "engine/labels/BMFont.h"
#include "engine/labels/Label.h"

namespace engine {
namespace ui {
namespace {

// the byte length of the first n code points
std::size_t prefixBytes(const std::string& utf8, std::size_t n) {
    std::size_t i = 0;
    while (i < utf8.size() && n > 0) {
        // Steps over a lead byte, then over its continuation bytes (10xxxxxx), so a character is
        // never split. For a one-byte letter followed by a two-byte one, n = 2 gives 3. An n
        // beyond the end gives the whole length.
        ++i;
        while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0u) == 0x80u) ++i;
        --n;
    }
    return i;
}

}  // namespace

TextField* TextField::create() { return initAndAutorelease(new (std::nothrow) TextField()); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (field == nullptr) return nullptr;
    field->setFontName(fontName);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

TextField::~TextField() = default;

bool TextField::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
    return true;
}

std::string TextField::fitted(const std::string& text) const {
    if (!maxLengthEnabled_) return text;
    // With the limit on, a maximum of 0 leaves no text at all.
    return text.substr(0, prefixBytes(text, static_cast<std::size_t>(std::max(0, maxLength_))));
}

void TextField::setString(const std::string& text) {
    text_ = fitted(text);
    updateContentSize();
}

std::size_t TextField::getStringLength() const { return utf8ToCodePoints(text_).size(); }

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    updateContentSize();
}

void TextField::setFontSize(float size) {
    fontSize_ = std::max(0.0f, size);
    updateContentSize();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Cuts the present text if it is too long. Turning the limit off later does not bring back
    // what was cut.
    setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    setString(text_);
}

std::string TextField::getDisplayedText() const {
    if (!password_) return text_;
    std::string shown;
    // One copy of the style per code point, so the mask does not grow with multi-byte characters.
    for (std::size_t i = getStringLength(); i > 0; --i) shown += passwordStyle_;
    return shown;
}

void TextField::attachWithIME() {
    if (attached_) return;
    // Set before the event, so a listener that calls attachWithIME() again returns at once and
    // does not recurse.
    attached_ = true;
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    attached_ = false;
    fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    const std::string before = text_;
    setString(text_ + text);
    // No event when nothing was added. With a limit of 5, typing "xy" after "abcd" gives "abcdx"
    // and fires; typing "z" next changes nothing and stays silent.
    if (text_ != before) fire(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    const std::size_t length = getStringLength();
    if (length == 0) return;
    text_.resize(prefixBytes(text_, length - 1));
    updateContentSize();
    fire(EventType::DELETE_BACKWARD);
}

Size TextField::contentAdaptSize() const {
    // Measures the real text even when the password style is shown.
    const std::string& shown = text_.empty() ? placeholder_ : text_;
    const std::size_t characters = utf8ToCodePoints(shown).size();
    return Size(static_cast<float>(characters) * fontSize_ * Label::kTTFCharWidthFactor,
                fontSize_ * Label::kTTFLineHeightFactor);
}

void TextField::onTouchEvent(TouchEventType type) {
    Widget::onTouchEvent(type);
    if (type == TouchEventType::ENDED) attachWithIME();
}

void TextField::fire(EventType type) {
    if (!eventCallback_) return;
    // The copy and the extra reference let the listener replace itself or drop the field during
    // the call.
    const EventCallback callback = eventCallback_;
    retain();
    callback(this, type);
    release();
}

}  // namespace ui
}  // namespace engine

/*
 * Wraps a Label in two widgets, one for TrueType text and one for bitmap fonts, and reports the
 * label's size as the widget's content size. Text has its label from init() onwards and keeps its
 * string and font settings there. TextBMFont has a label only while a font is loaded, so it stores
 * the string itself and hands it to each new label. Setters that change the measured text call
 * updateContentSize() afterwards to bring the widget's size up to date.
 */
#include "engine/ui/Text.h"

#include "engine/base/Log.h"
#include "engine/labels/BMFont.h"

namespace engine {
namespace ui {

Text* Text::create() { return initAndAutorelease(new (std::nothrow) Text()); }

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (widget == nullptr) return nullptr;
    widget->setFontName(fontName);
    widget->setFontSize(fontSize);
    widget->setString(text);
    return widget;
}

Text::~Text() { safeRelease(label_); }

bool Text::init() {
    if (!Widget::init()) return false;
    label_ = Label::createWithTTF("", "", 10.0f);
    if (label_ == nullptr) return false;
    // The label is not added as a child, so this reference is what keeps it alive until the
    // destructor.
    label_->retain();
    // Comes after the label is made, because the size is read from it here.
    ignoreContentAdaptWithSize(true);
    return true;
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    updateContentSize();
}

const std::string& Text::getString() const { return label_->getString(); }

std::size_t Text::getStringLength() const { return label_->getStringLength(); }

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    updateContentSize();
}

float Text::getFontSize() const { return label_->getFontSize(); }

void Text::setFontName(const std::string& name) { label_->setTTFFontFile(name); }

const std::string& Text::getFontName() const { return label_->getTTFFontFile(); }

void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }

const Color4B& Text::getTextColor() const { return label_->getTextColor(); }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) { label_->setHorizontalAlignment(alignment); }

TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }

void Text::setTextVerticalAlignment(TextVAlignment alignment) { label_->setVerticalAlignment(alignment); }

TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    updateContentSize();
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    // The fixed area is dropped before the base call, which reads the label's size. When
    // adaptation goes off instead, the base call reaches setContentSize(), which lays the text out
    // in the custom size.
    if (label_ != nullptr && ignore) label_->setDimensions(0, 0);
    Widget::ignoreContentAdaptWithSize(ignore);
}

void Text::setContentSize(const Size& size) {
    // with a fixed size the text is laid out in that area
    if (label_ != nullptr && !isIgnoreContentAdaptWithSize()) label_->setDimensions(size.width, size.height);
    Widget::setContentSize(size);
}

// Zero covers size requests made before init() has created the label.
Size Text::contentAdaptSize() const { return label_ != nullptr ? label_->getContentSize() : Size(); }

TextBMFont* TextBMFont::create() { return initAndAutorelease(new (std::nothrow) TextBMFont()); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* widget = create();
    if (widget == nullptr) return nullptr;
    // A font that fails to load does not stop creation: the widget is still returned, holding its
    // text but showing nothing.
    widget->setFntFile(fntFile);
    widget->setString(text);
    return widget;
}

TextBMFont::~TextBMFont() { safeRelease(label_); }

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(true);
    return true;
}

bool TextBMFont::setFntFile(const std::string& fntFile) {
    fntFile_ = fntFile;
    // The stored text goes into the new label, so the string and the font can be set in either
    // order.
    Label* label = Label::createWithBMFont(fntFile, text_, TextHAlignment::CENTER);
    if (label == nullptr) {
        ENGINE_LOGW("ui", "TextBMFont: font not loaded: %s", fntFile.c_str());
        // The previous label goes too, so old text is not left showing in a font that getFntFile()
        // no longer names.
        safeRelease(label_);
        updateContentSize();
        return false;
    }
    assignRetained(label_, label);
    updateContentSize();
    return true;
}

void TextBMFont::setString(const std::string& text) {
    text_ = text;
    // Without a label the text just waits in text_ for the next font that loads.
    if (label_ != nullptr) label_->setString(text);
    updateContentSize();
}

// Counts code points, not bytes: an accented letter stored in two bytes counts as one.
std::size_t TextBMFont::getStringLength() const { return utf8ToCodePoints(text_).size(); }

Size TextBMFont::contentAdaptSize() const { return label_ != nullptr ? label_->getContentSize() : Size(); }

}  // namespace ui
}  // namespace engine

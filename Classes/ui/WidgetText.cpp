/*
 * Sets a widget's text by trying the supported widget types in turn; a null widget fails every
 * cast and so gives false without a check of its own.
 */
#include "ui/WidgetText.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

bool SetWidgetText(engine::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(widget)) {
        label->setString(text);
        return true;
    }
    if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(widget)) {
        label->setString(text);
        return true;
    }
    if (auto* button = dynamic_cast<engine::ui::Button*>(widget)) {
        button->setTitleText(text);
        return true;
    }
    return false;
}

/*
 * Builds the welcome screen's buttons from sprites, image files, sprite frames or plain text, and
 * handles their press and release. Each factory allocates an item and passes it to made together
 * with a lambda that calls the matching init method. The image variants all end in
 * initWithSprites, which records the resting scale, target and callback and starts the idle pulse.
 * initWithText sets the same fields itself and starts no pulse. Later calls rely on those fields:
 * selected reads the resting scale, and changeImageFrames reuses the target and callback.
 */
#include "app/DefaultBubbleMenuItem.h"

#include "app/MenuButtonMotion.h"
#include "app/state/SharedFiles.h"
#include "app/state/SoundEffect.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"

namespace classic {
namespace {

// Shared tail of the factories: init runs only when the allocation succeeded, and its bool result
// decides through autoreleasedOrNull whether the caller gets the item or null.
template <class Init>
DefaultBubbleMenuItem* made(DefaultBubbleMenuItem* item, const Init& init) {
    // new (std::nothrow) reports failed allocation as null instead of throwing, so this must come
    // before init dereferences the item.
    if (item == nullptr) return nullptr;
    return engine::autoreleasedOrNull(item, init(item));
}

// Logs the missing frame by name and still returns null, so callers must check the result before
// using the sprite.
engine::Sprite* frameSprite(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (sprite == nullptr) ENGINE_LOGW("menu", "menu button frame not found: %s", name.c_str());
    return sprite;
}

// the frame with a sprite of the overlay frame centred on it
engine::Sprite* frameWithOverlay(const std::string& base, const std::string& overlay) {
    engine::Sprite* sprite = frameSprite(base);
    engine::Sprite* top = frameSprite(overlay);
    // A missing overlay fails the whole picture, so a button never appears with only its base
    // frame.
    if (sprite == nullptr || top == nullptr) return nullptr;
    // Child positions count from the parent's lower left corner in its unscaled size: on a 200 x
    // 80 base the overlay's centre goes to (100, 40). Being a child, the overlay then scales along
    // with the base.
    const engine::Size size = sprite->getContentSize();
    top->setPosition(size.width / 2, size.height / 2);
    sprite->addChild(top);
    return sprite;
}

float visibleWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

}  // namespace

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithSprites(engine::Node* normal, engine::Node* selected,
                                                              float scaleX, float scaleY, engine::Ref* target,
                                                              const Callback& callback) {
    return made(new (std::nothrow) DefaultBubbleMenuItem(), [&](DefaultBubbleMenuItem* item) {
        return item->initWithSprites(normal, selected, scaleX, scaleY, target, callback);
    });
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageNames(const std::string& name, engine::Ref* target,
                                                                     const Callback& callback) {
    return made(new (std::nothrow) DefaultBubbleMenuItem(),
                [&](DefaultBubbleMenuItem* item) { return item->initWithFileImageNames(name, target, callback); });
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageFrames(const std::string& normalFrame,
                                                                      const std::string& selectedFrame, float scaleX,
                                                                      float scaleY, engine::Ref* target,
                                                                      const Callback& callback) {
    return made(new (std::nothrow) DefaultBubbleMenuItem(), [&](DefaultBubbleMenuItem* item) {
        return item->initWithFileImageFrames(normalFrame, selectedFrame, scaleX, scaleY, target, callback);
    });
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileDoubleImageFrames(
    const std::string& frame1, const std::string& frame2, const std::string& frame3, const std::string&, float scaleX,
    float scaleY, engine::Ref* target, const Callback& callback) {
    return made(new (std::nothrow) DefaultBubbleMenuItem(), [&](DefaultBubbleMenuItem* item) {
        // frame2 is built into a new sprite for each of the two pictures, because a node can have
        // only one parent.
        return item->initWithSprites(frameWithOverlay(frame1, frame2), frameWithOverlay(frame3, frame2), scaleX, scaleY,
                                     target, callback);
    });
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageFramesWithText(
    const std::string& normalFrame, const std::string& selectedFrame, float scaleX, float scaleY, engine::Ref* target,
    const Callback& callback, const std::string& text, const std::string& font, const std::string& shadowFont,
    int unused1, int unused2, bool unused3) {
    return made(new (std::nothrow) DefaultBubbleMenuItem(), [&](DefaultBubbleMenuItem* item) {
        return item->initWithFileImageFramesWithText(normalFrame, selectedFrame, scaleX, scaleY, target, callback, text,
                                                     font, shadowFont, unused1, unused2, unused3);
    });
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithFileImageFramesWithText(
    const std::string& normalFrame, const std::string& selectedFrame, float scaleX, float scaleY, engine::Ref* target,
    const Callback& callback, const std::string& text, const std::string& font, const std::string& shadowFont,
    const engine::Color3B& colour, int unused1, int unused2, bool unused3) {
    return made(new (std::nothrow) DefaultBubbleMenuItem(), [&](DefaultBubbleMenuItem* item) {
        return item->initWithFileImageFramesWithText(normalFrame, selectedFrame, scaleX, scaleY, target, callback, text,
                                                     font, shadowFont, colour, unused1, unused2, unused3);
    });
}

DefaultBubbleMenuItem* DefaultBubbleMenuItem::menuWithText(const std::string& text, const std::string& imageName,
                                                           float iconScaleX, float iconScaleY, engine::Ref* target,
                                                           const Callback& callback) {
    // The icon is loaded before the button is allocated, so a bad image name returns null early.
    // An empty name is no error: iconSprite stays null and initWithText leaves the icon out.
    engine::Sprite* iconSprite = nullptr;
    if (!imageName.empty()) {
        iconSprite = engine::Sprite::create(imageName);
        if (iconSprite == nullptr) {
            ENGINE_LOGW("menu", "menu button icon not found: %s", imageName.c_str());
            return nullptr;
        }
    }
    // The scale follows the visible width relative to 320 units, with the horizontal one 1.2 times
    // larger. A visible width of 640 gives scaleX 2.4 and scaleY 2.
    const float width = visibleWidth();
    return made(new (std::nothrow) DefaultBubbleMenuItem(), [&](DefaultBubbleMenuItem* item) {
        return item->initWithText(text, width * 1.2f / 320.0f, width / 320.0f, iconSprite, iconScaleX, iconScaleY,
                                  target, callback);
    });
}

DefaultBubbleMenuItem::~DefaultBubbleMenuItem() = default;

// Common end of the image variants, also reached when an existing button gets new frames. The base
// class receives only the callback; target is merely stored.
bool DefaultBubbleMenuItem::initWithSprites(engine::Node* normal, engine::Node* selected, float scaleX, float scaleY,
                                            engine::Ref* target, const Callback& callback) {
    // a second initialisation starts from a still button
    stopAllActions();
    const bool initialised = initWithNormalSprite(normal, selected, nullptr, callback);
    // Buttons made this way have no text-button label or icon, so pointers left from an earlier
    // initWithText must not survive.
    label = nullptr;
    icon = nullptr;
    setScale(scaleX, scaleY);
    // Recorded before the pulse starts, while the scale is still the resting one; reading it later
    // could catch a value in the middle of a beat.
    baseScaleX = getScaleX();
    baseScaleY = getScaleY();
    this->target = target;
    this->callback = callback;
    runAction(menu_button::MakeIdlePulse(scaleX, scaleY, kDanceFactor, kDanceHalfSeconds));
    return initialised;
}

bool DefaultBubbleMenuItem::initWithFileImageNames(const std::string& name, engine::Ref* target,
                                                   const Callback& callback) {
    menu_button::FileImages images;
    // On failure this returns before the button is touched. On success the single scale serves
    // both axes, which keeps the image's proportions.
    if (!menu_button::LoadFileImages(name, images)) return false;
    return initWithSprites(images.normal, images.selected, images.scale, images.scale, target, callback);
}

bool DefaultBubbleMenuItem::initWithFileImageFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                                    float scaleX, float scaleY, engine::Ref* target,
                                                    const Callback& callback) {
    // Both frames are looked up before either is checked, so if both are missing, both names reach
    // the log. Returning false here leaves an already initialised button with its old images,
    // scale and running pulse.
    engine::Sprite* normal = frameSprite(normalFrame);
    engine::Sprite* selected = frameSprite(selectedFrame);
    if (normal == nullptr || selected == nullptr) return false;
    return initWithSprites(normal, selected, scaleX, scaleY, target, callback);
}

bool DefaultBubbleMenuItem::initWithFileImageFramesWithText(const std::string& normalFrame,
                                                            const std::string& selectedFrame, float scaleX,
                                                            float scaleY, engine::Ref* target, const Callback& callback,
                                                            const std::string& text, const std::string& font,
                                                            const std::string& shadowFont, int, int, bool) {
    return initWithFramesAndText(normalFrame, selectedFrame, scaleX, scaleY, target, callback, text, font, shadowFont,
                                 TextPlacement::Centred);
}

// The colour parameter only selects this overload, and with it the Large placement; its value
// never reaches the labels.
bool DefaultBubbleMenuItem::initWithFileImageFramesWithText(const std::string& normalFrame,
                                                            const std::string& selectedFrame, float scaleX,
                                                            float scaleY, engine::Ref* target, const Callback& callback,
                                                            const std::string& text, const std::string& font,
                                                            const std::string& shadowFont, const engine::Color3B&, int,
                                                            int, bool) {
    return initWithFramesAndText(normalFrame, selectedFrame, scaleX, scaleY, target, callback, text, font, shadowFont,
                                 TextPlacement::Large);
}

bool DefaultBubbleMenuItem::initWithFramesAndText(const std::string& normalFrame, const std::string& selectedFrame,
                                                  float scaleX, float scaleY, engine::Ref* target,
                                                  const Callback& callback, const std::string& text,
                                                  const std::string& font, const std::string& shadowFont,
                                                  TextPlacement placement) {
    // The frames go first because the text is sized and placed from the content size they give the
    // button.
    if (!initWithFileImageFrames(normalFrame, selectedFrame, scaleX, scaleY, target, callback)) return false;
    const engine::Size size = getContentSize();
    // The text scale grows with the unscaled button width: 200 wide gives 0.8 when centred and 1.4
    // when large. The button's own scale is applied on top, since the labels are its children.
    float textScale = 0.4f * size.width / 100.0f;
    engine::Vec2 textPosition(size.width / 2, size.height / 2);
    if (placement == TextPlacement::Large) {
        textScale = 0.7f * size.width / 100.0f;
        // Dividing by slightly more than 2 moves the text left and down: on a 200 x 100 button it
        // sits near (95.2, 46.5) instead of (100, 50).
        textPosition = {size.width / 2.1f, size.height / 2.15f};
    }
    const struct {
        const std::string& font;
        int tag;
    } layers[] = {{font, kTextTag}, {shadowFont, kTextShadowTag}};
    for (const auto& layer : layers) {
        // The tag finds the layer left by an earlier initialisation; without the removal, a
        // repeated call would stack new text on the old.
        removeChildByTag(layer.tag);
        engine::Label* textLabel = engine::Label::createWithBMFont(layer.font, text, engine::TextHAlignment::CENTER);
        if (textLabel == nullptr) {
            ENGINE_LOGW("menu", "menu button font not found: %s", layer.font.c_str());
            // A missing font drops only its own layer. The other one is still added and the method
            // still returns true.
            continue;
        }
        textLabel->setAnchorPoint({0.5f, 0.5f});
        textLabel->setPosition(textPosition);
        textLabel->setScale(textScale);
        addChild(textLabel, 0, layer.tag);
    }
    return true;
}

// Both scales are used as divisors below, so they must not be zero.
bool DefaultBubbleMenuItem::initWithText(const std::string& text, float scaleX, float scaleY,
                                         engine::Sprite* iconSprite, float iconScaleX, float iconScaleY,
                                         engine::Ref* target, const Callback& callback) {
    engine::Sprite* normal = frameSprite("Button.png");
    engine::Sprite* selected = frameSprite("ButtonClicked.png");
    if (normal == nullptr || selected == nullptr || !initWithNormalSprite(normal, selected, nullptr, callback)) {
        return false;
    }
    const engine::Size size = getContentSize();
    // The font size also follows the visible width: 23 at 320, 46 at 640.
    label = engine::Label::createWithTTF(text, puzzle::SharedFiles::getInstance()->GetMenuButtonFont(),
                                         visibleWidth() * 23.0f / 320.0f);
    if (label == nullptr) return false;
    label->setColor(engine::Color3B::white());
    label->setAnchorPoint({0.5f, 0.5f});
    // Cancels the button's uneven stretch, which would otherwise widen the letters. With scales
    // 2.4 and 2 the label gets about 0.417 and 0.5, and multiplied by the button's scale it shows
    // at 1 on both axes.
    label->setScale(1.0f / scaleX, 1.0f / scaleY);
    label->setPosition(size.width / 2, size.height / 2);
    addChild(label);
    icon = iconSprite;
    if (icon != nullptr) {
        // Divided for the same reason as the label's scale, so iconScaleX and iconScaleY describe
        // the icon's final size on a button at rest.
        icon->setScale(iconScaleX / scaleX, iconScaleY / scaleY);
        // Width in the button's own coordinates. A value of 40 puts the icon at x = 36, and below
        // moves the text 10 to the right of the middle to make room.
        const float scaledWidth = icon->getContentSize().width * icon->getScaleX();
        icon->setPosition(1.8f * scaledWidth / 2, icon->getContentSize().height / 2);
        addChild(icon);
        label->setPositionX(size.width / 2 + scaledWidth / 4);
    }
    setScale(scaleX, scaleY);
    baseScaleX = getScaleX();
    baseScaleY = getScaleY();
    this->target = target;
    this->callback = callback;
    return true;
}

// Passes the stored resting scale rather than the current one, which the pulse may have enlarged
// at the moment of the press.
void DefaultBubbleMenuItem::selected() { menu_button::RunPressPop(this, baseScaleX, baseScaleY); }

void DefaultBubbleMenuItem::unselected() {
    puzzle::PlayEffectIfSoundOn(puzzle::SharedFiles::getInstance()->GetMenuButtonSound());
}

// A button stopped in mid-beat can stay up to 1.1 times its resting size; baseScaleX and
// baseScaleY still hold the values to go back to.
void DefaultBubbleMenuItem::StopDancing() { stopAllActions(); }

void DefaultBubbleMenuItem::ResetAnimation() {}

// The init result is dropped: if a frame is missing, the button simply keeps its old look and
// pulse. On a text button a successful change also clears label and icon.
void DefaultBubbleMenuItem::changeImageFrames(const std::string& normalFrame, const std::string& selectedFrame,
                                              float scaleX, float scaleY) {
    // copies: the new initialisation stores them again
    engine::Ref* keptTarget = target;
    const Callback keptCallback = callback;
    initWithFileImageFrames(normalFrame, selectedFrame, scaleX, scaleY, keptTarget, keptCallback);
}

}  // namespace classic

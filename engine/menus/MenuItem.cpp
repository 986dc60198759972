/*
 * Keeps the enabled and selected flags and the callback of a menu item, and shows its state
 * through up to three image nodes. The image setters go through replaceImage, which holds the
 * rules for attaching and detaching a node, and then through updateImagesVisibility, which sprite
 * items also run after selected(), unselected() and setEnabled(). The file and frame initializers
 * turn their arguments into sprites and hand them to initWithNormalSprite, which refuses an item
 * without a normal image.
 */
#include "engine/menus/MenuItem.h"

#include "engine/base/Log.h"
#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrameCache.h"

namespace engine {

// -- MenuItem

MenuItem* MenuItem::create() { return create(nullptr); }

// An empty callback is accepted; activate() then does nothing.
MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new (std::nothrow) MenuItem();
    if (item == nullptr) return nullptr;
    return autoreleasedOrNull(item, item->initWithCallback(callback));
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // the callback may drop the item or replace its own callback
    retain();
    // Calling through a copy keeps the function object alive if setCallback overwrites callback_
    // during the call.
    const Callback callback = callback_;
    callback(this);
    release();
}

// -- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item == nullptr) return nullptr;
    return autoreleasedOrNull(item, item->initWithNormalSprite(normalImage, selectedImage, disabledImage, callback));
}

MenuItemSprite::~MenuItemSprite() {
    safeRelease(normal_);
    safeRelease(selectedImage_);
    safeRelease(disabled_);
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const Callback& callback) {
    // The callback and flags are set before the images because the image setters read the flags to
    // decide what to show.
    if (normalImage == nullptr || !initWithCallback(callback)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    // Still null when the normal image was refused for having a parent, so creation fails then. A
    // refused selected or disabled image does not fail it.
    return normal_ != nullptr;
}

// slot refers to one of the three image fields, so this one body can swap any of them. A null
// image empties the slot.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    // A node can have one parent only, so an image in use elsewhere is refused and the slot keeps
    // what it had. Passing one node as both normal and selected image therefore fills the normal
    // slot alone: by the second call the node is already a child of this item.
    if (image != nullptr && image->getParent() != nullptr) {
        ENGINE_LOGW("menu", "menu item image already has a parent; ignored");
        return;
    }
    if (slot != nullptr) {
        // The slot's own reference keeps the node alive through removeChild; safeRelease then
        // gives it up.
        removeChild(slot, true);
        safeRelease(slot);
    }
    if (image != nullptr) {
        // This reference belongs to the slot and is balanced by the release above or by the one in
        // the destructor.
        image->retain();
        image->setAnchorPoint({0.0f, 0.0f});
        addChild(image);
    }
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // The comparison fails when the image was refused, so the size stays that of the image
    // actually in use. Clearing the image keeps the last size.
    if (normal_ != nullptr && normal_ == image) setContentSize(image->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImagesVisibility();
}

// At most one of the three images is visible afterwards. A disabled item with only a normal and a
// selected image gets false for both flags and shows the normal one, even if it is still marked
// selected.
void MenuItemSprite::updateImagesVisibility() {
    const bool showDisabled = !isEnabled() && disabled_ != nullptr;
    const bool showSelected = isEnabled() && isSelected() && selectedImage_ != nullptr;
    if (normal_ != nullptr) normal_->setVisible(!showDisabled && !showSelected);
    if (selectedImage_ != nullptr) selectedImage_->setVisible(showSelected);
    if (disabled_ != nullptr) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
    // The base call comes first because the visibility update reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

// Disabling a pressed item leaves it marked selected. Its selected image is hidden because
// showSelected also needs the item enabled, and it comes back if the item is enabled again before
// unselected().
void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// -- MenuItemImage

namespace {

// false when a named image cannot be loaded
bool spriteForFile(const std::string& file, Sprite*& sprite) {
    sprite = nullptr;
    // No name is no error: the caller gets a null sprite and success, which lets optional images
    // be left out.
    if (file.empty()) return true;
    sprite = Sprite::create(file);
    if (sprite == nullptr) ENGINE_LOGW("menu", "menu item image not found: %s", file.c_str());
    return sprite != nullptr;
}

}  // namespace

MenuItemImage* MenuItemImage::create() { return initAndAutorelease(new (std::nothrow) MenuItemImage()); }

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const Callback& callback) {
    return create(normalFile, selectedFile, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item == nullptr) return nullptr;
    return autoreleasedOrNull(item, item->initWithNormalImage(normalFile, selectedFile, disabledFile, callback));
}

MenuItemImage* MenuItemImage::createWithSpriteFrames(SpriteFrame* normalFrame, SpriteFrame* selectedFrame,
                                                     SpriteFrame* disabledFrame, const Callback& callback) {
    auto* item = new (std::nothrow) MenuItemImage();
    if (item == nullptr) return nullptr;
    return autoreleasedOrNull(item, item->initWithSpriteFrames(normalFrame, selectedFrame, disabledFrame, callback));
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalName, const std::string& selectedName,
                                                         const Callback& callback) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    SpriteFrame* normalFrame = cache->getSpriteFrameByName(normalName);
    // The empty name is tested apart from the lookup, so that an omitted selected frame can be
    // told from one that was named but not found.
    SpriteFrame* selectedFrame = selectedName.empty() ? nullptr : cache->getSpriteFrameByName(selectedName);
    if (normalFrame == nullptr || (!selectedName.empty() && selectedFrame == nullptr)) {
        ENGINE_LOGW("menu", "menu item frame not found: %s / %s", normalName.c_str(), selectedName.c_str());
        return nullptr;
    }
    return createWithSpriteFrames(normalFrame, selectedFrame, nullptr, callback);
}

// an item without images yet; they are set afterwards
bool MenuItemImage::init() { return initWithCallback(nullptr); }

bool MenuItemImage::initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                                        const std::string& disabledFile, const Callback& callback) {
    Sprite* normal = nullptr;
    Sprite* selected = nullptr;
    Sprite* disabled = nullptr;
    // Evaluation stops at the first file that fails, so the later ones are not loaded. An empty
    // normal name passes here but is refused by initWithNormalSprite.
    if (!spriteForFile(normalFile, normal) || !spriteForFile(selectedFile, selected) ||
        !spriteForFile(disabledFile, disabled)) {
        return false;
    }
    return initWithNormalSprite(normal, selected, disabled, callback);
}

bool MenuItemImage::initWithSpriteFrames(SpriteFrame* normalFrame, SpriteFrame* selectedFrame,
                                         SpriteFrame* disabledFrame, const Callback& callback) {
    // Tested before a sprite is built from it; the other two frames may be null.
    if (normalFrame == nullptr) return false;
    return initWithNormalSprite(Sprite::createWithSpriteFrame(normalFrame),
                                selectedFrame != nullptr ? Sprite::createWithSpriteFrame(selectedFrame) : nullptr,
                                disabledFrame != nullptr ? Sprite::createWithSpriteFrame(disabledFrame) : nullptr,
                                callback);
}

// A null frame leaves the current image in place; setNormalImage(nullptr) is the call that clears
// it.
void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

// Shows at once on an item that is already disabled, since setDisabledImage refreshes the
// visibility.
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) {
    if (frame != nullptr) setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

}  // namespace engine

#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;

// An item of a menu: a node that the menu selects while a finger is on it and
// activates when the finger is lifted over it. Its anchor is its centre.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    bool init() override;
    bool initWithCallback(const Callback& callback);

    // the finger came onto the item
    virtual void selected();
    // the finger left the item, or its touch ended or was cancelled
    virtual void unselected();
    // runs the callback with this item as sender, when enabled
    virtual void activate();

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const Callback& callback) { callback_ = callback; }
    const Callback& getCallback() const { return callback_; }
    // the item's box in its parent's (the menu's) coordinates
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem() = default;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

// An item shown by image nodes: the normal one, and optionally one shown while
// selected and one shown while disabled (the normal one stands in for a
// missing one). The item takes the size of its normal image; the images are
// its children, placed at its lower-left corner.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const Callback& callback = nullptr);
    ~MenuItemSprite() override;
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    // shows the image that fits the item's state
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);

    // children of the item, also retained here
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

// A sprite item made from image files or sprite frames. The factories return
// null when an image that is named cannot be loaded (an empty name means no
// image of that kind).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback = nullptr);
    static MenuItemImage* createWithSpriteFrames(SpriteFrame* normalFrame, SpriteFrame* selectedFrame,
                                                 SpriteFrame* disabledFrame = nullptr,
                                                 const Callback& callback = nullptr);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalName, const std::string& selectedName,
                                                     const Callback& callback = nullptr);
    bool init() override;
    bool initWithNormalImage(const std::string& normalFile, const std::string& selectedFile,
                             const std::string& disabledFile, const Callback& callback);
    bool initWithSpriteFrames(SpriteFrame* normalFrame, SpriteFrame* selectedFrame, SpriteFrame* disabledFrame,
                              const Callback& callback);

    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

protected:
    MenuItemImage() = default;
};

}  // namespace engine

/*
 * Holds the scene graph's common state: the tree links, geometry, appearance, life cycle flags and
 * the entry points for scheduling and actions. The inline setters store a value and do nothing
 * else, so a subclass that has to react to a change overrides the virtual ones. The position
 * shortcuts all end in setPosition(const Vec2&), which makes that the single place to hook a move.
 * Own and inherited state are kept apart: isVisible() and getOpacity() give the node's own value,
 * while isVisibleInTree() and getDisplayedOpacity() serve for the result in the tree.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class Action;

// A node of the scene graph. Children are retained and kept sorted by z-order
// (then by the order in which they were added).
class Node : public Ref {
public:
    // The tag of a node that was given none, so it is no use as a search key.
    static constexpr int kInvalidTag = -1;

    static Node* create();
    ~Node() override;
    virtual bool init();

    // -- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Refers to the live vector: adding or removing children while walking it can invalidate the
    // iterators, so copy it first if the loop body may change the tree.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The default of cleanup comes from the static type at the call, so an override has to repeat
    // the same default or the two would differ.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);

    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);
    int getTag() const { return tag_; }
    // Stored as it is; two nodes may carry the same tag.
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    Ref* getUserObject() const { return userObject_; }
    void setUserObject(Ref* object);

    // -- geometry
    virtual void setPosition(const Vec2& position) { position_ = position; }
    // An override of the Vec2 form in a subclass hides this overload there unless the subclass
    // adds a using declaration.
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Keeps y and goes through the virtual setter, so an override also sees moves along one axis.
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    virtual void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    // Writes both fields directly without calling setScaleX() or setScaleY(). A subclass that
    // tracks the scale has to override this one as well as those two; the two-argument form does
    // reach them.
    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) {
        setScaleX(scaleX);
        setScaleY(scaleY);
    }
    virtual void setScaleX(float scaleX) { scaleX_ = scaleX; }
    virtual void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // Gives the x scale alone: after setScale(2, 3) it returns 2.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }
    // in the parent's coordinates
    Rect getBoundingBox() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // -- appearance
    virtual void setVisible(bool visible) { visible_ = visible; }
    // The node's own flag: a child that is visible itself under a hidden parent still returns true
    // here.
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // Stores the flag without touching displayedOpacity_.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // true when this node and all its ancestors are visible
    bool isVisibleInTree() const;

    // -- life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // stops actions and callbacks of this node and its children
    virtual void cleanup();

    // -- per-frame update and scheduling
    virtual void update(float dt);
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const Scheduler::Callback& callback, const std::string& key);
    void schedule(const Scheduler::Callback& callback, float interval, const std::string& key);
    // Scheduler counts repeat as the runs after the first, so a repeat of 2 gives three runs.
    void schedule(const Scheduler::Callback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const Scheduler::Callback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    virtual void pause();
    virtual void resume();

    // -- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // order in which the child was added to its parent (tie-break of equal z-orders)
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

protected:
    Node();
    void insertChild(Node* child, int localZOrder);
    void detachChild(std::size_t index, bool cleanup);
    void updateDisplayedOpacity(uint8_t parentOpacity);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;

private:
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    Ref* userObject_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    Size contentSize_;

    bool visible_ = true;
    // The value set for this node, from 0 to 255; displayedOpacity_ is held separately so that the
    // own value is not lost when a parent's opacity is applied.
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;

    bool running_ = false;
    bool transitionFinished_ = false;
};

}  // namespace engine

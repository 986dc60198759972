/*
 * Does all its work in update and ignores the progress value, so each further update call repeats
 * the effect. Visibility changes reverse into each other; removal and function calls have no
 * opposite and reverse to a copy of themselves. Effects that run outside code may end the action
 * or destroy its target during the call.
 */
#include "engine/actions/InstantActions.h"

#include <utility>

#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return autoreleasedOrNull(new (std::nothrow) Show(), true); }

void Show::update(float) {
    if (target_ != nullptr) target_->setVisible(true);
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleasedOrNull(new (std::nothrow) Hide(), true); }

void Hide::update(float) {
    if (target_ != nullptr) target_->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    // The allocation may have failed, so the option is stored only in a real object.
    if (action != nullptr) action->cleanup_ = cleanup;
    return autoreleasedOrNull(action, true);
}

void RemoveSelf::update(float) {
    // This can destroy the target, so nothing may use it afterwards.
    if (target_ != nullptr) target_->removeFromParentAndCleanup(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

RemoveSelf* RemoveSelf::reverse() const { return clone(); }

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new (std::nothrow) CallFunc();
    if (action != nullptr) action->function_ = std::move(function);
    return autoreleasedOrNull(action, true);
}

void CallFunc::update(float) {
    // Calling an empty std::function would throw; an action without one does nothing.
    if (!function_) return;
    // the function may stop this action or destroy its target; keep the
    // function alive while it runs
    const std::function<void()> function = function_;
    function();
}

CallFunc* CallFunc::clone() const { return create(function_); }

CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new (std::nothrow) CallFuncN();
    if (action != nullptr) action->function_ = std::move(function);
    return autoreleasedOrNull(action, true);
}

void CallFuncN::update(float) {
    if (!function_) return;
    // Copied for the same reason as in CallFunc: the call may end this action and its member with
    // it.
    const std::function<void(Node*)> function = function_;
    function(target_);
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace engine

/*
 * Hides the building of the next scene behind a falling curtain, with an optional full-screen ad
 * in between. Control runs through timers: startTransition lowers the curtain and schedules
 * loaded, which builds the scene at once or after the ad's answer, and finished raises the curtain
 * and schedules endTransition. The ad's answer arrives through a process-wide object, because the
 * exported function has no transition to address.
 */
#include "app/LoadingTransition.h"

#include <limits>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/bridge/MainThreadHandoff.h"
#include "engine/images/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "levelmodel/LevelsFactory.h"
#include "services/platform/PlatformMethods.h"

namespace {

// The greatest possible order keeps the curtain and sign above other children; the shade sits one
// below, so it darkens the old scene but not the curtain.
constexpr int kCurtainZOrder = std::numeric_limits<int>::max();
constexpr unsigned char kShadeOpacity = 255;

// the answer of the platform half that its ad has closed
engine::SingleAnswer<bool>& adClosed() {
    // Created on first use and never deleted, so an answer that comes after a transition has gone
    // still finds a valid object.
    static engine::SingleAnswer<bool>* answer = new engine::SingleAnswer<bool>("LoadingTransition.adClosed");
    return *answer;
}

// true when the platform half shows a full-screen ad
bool showFullScreenAd() {
    // A call without a result counts as no ad, so loaded goes on at once instead of waiting for an
    // answer.
    const auto shown = platform_methods::call(platform_methods::kShowFullScreenAd);
    return shown.has_value() && shown->asBool(false);
}

// a sprite, or an empty node when the image is missing, so the curtain still works
engine::Node* imageOrEmpty(const char* file) {
    // An empty node has no size, which is why startTransition checks sizes before it divides by
    // them.
    engine::Sprite* sprite = engine::Sprite::create(file);
    if (sprite != nullptr) return sprite;
    ENGINE_LOGW("loading", "no image %s", file);
    return engine::Node::create();
}

}  // namespace

LoadingTransition* LoadingTransition::create(float duration, engine::Scene* scene, bool withAd) {
    auto* transition = new (std::nothrow) LoadingTransition();
    if (transition == nullptr) return nullptr;
    return engine::autoreleasedOrNull(transition, transition->initWithAd(duration, scene, withAd));
}

LoadingTransition::~LoadingTransition() { engine::safeRelease(callback_); }

bool LoadingTransition::initWithAd(float duration, engine::Scene* scene, bool withAd) {
    if (!initWithDuration(duration, scene)) return false;
    withAd_ = withAd;
    return true;
}

// The action is retained because it runs only after the transition ends, long after the caller's
// autoreleased reference may be gone.
void LoadingTransition::SetCallback(engine::CallFunc* callback) { engine::assignRetained(callback_, callback); }

void LoadingTransition::startTransition() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The incoming scene has not been built yet; it stays hidden until finished shows it.
    inScene_->setVisible(false);

    shade_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    addChild(shade_, kCurtainZOrder - 1);
    shade_->runAction(engine::FadeTo::create(kCurtainSeconds, kShadeOpacity));

    // the curtain with its top piece, one window high, comes down from above
    curtain_ = engine::Node::create();
    curtain_->setContentSize(win);
    engine::Node* cloth = imageOrEmpty("curtain.png");
    const engine::Size clothSize = cloth->getContentSize();
    cloth->setAnchorPoint({0.0f, 0.0f});
    if (clothSize.width > 0 && clothSize.height > 0) {
        // Width and height are scaled separately, so the cloth covers the window exactly at any
        // aspect ratio.
        cloth->setScale(win.width / clothSize.width, win.height / clothSize.height);
    }
    curtain_->addChild(cloth, 0);
    engine::Node* top = imageOrEmpty("curtain_top_2.png");
    const engine::Size topSize = top->getContentSize();
    top->setAnchorPoint({0.5f, 1.0f});
    if (topSize.width > 0) top->setScale(win.width / topSize.width);
    top->setPosition(win.width / 2, win.height);
    curtain_->addChild(top, 2);
    // Starts one window height up, just out of sight, and moves down to 0.
    curtain_->setPosition(0.0f, win.height);
    addChild(curtain_, kCurtainZOrder);
    curtain_->runAction(engine::EaseOut::create(engine::MoveTo::create(kCurtainSeconds, {0.0f, 0.0f}), 2.0f));

    // the sign hangs on two ropes from the top edge and comes down a little later
    sign_ = engine::Node::create();
    engine::Node* board = imageOrEmpty("loading.png");
    board->setPosition(win.width / 2, win.height / 2);
    // In a window 800 high, a board 200 high has its top at 500, so each rope is stretched to 300
    // to reach the top edge. With a board 400 wide, the ropes hang 120 either side of the centre.
    const float boardTop = win.height / 2 + board->getContentSize().height / 2;
    const float boardHalfWidth = board->getContentSize().width / 2;
    for (const float side : {-0.6f, 0.6f}) {
        engine::Node* rope = imageOrEmpty("curtain_rope.png");
        const float ropeHeight = rope->getContentSize().height;
        rope->setAnchorPoint({0.5f, 0.0f});
        if (ropeHeight > 0) rope->setScaleY((win.height - boardTop) / ropeHeight);
        rope->setPosition(win.width / 2 + side * boardHalfWidth, boardTop);
        sign_->addChild(rope, 0);
    }
    sign_->addChild(board, 1);
    sign_->setPosition(0.0f, win.height);
    addChild(sign_, kCurtainZOrder);
    sign_->runAction(engine::EaseOut::create(engine::MoveTo::create(kSignSeconds, {0.0f, 0.0f}), 2.0f));
    curtainDown_ = true;

    // At 1.2 s both the curtain (0.8 s) and the sign (0.9 s) have come to rest, so a stall while
    // the scene is built does not freeze them halfway.
    scheduleOnce([this](float) { loaded(); }, kStepSeconds, "LoadingTransition.loaded");
}

void LoadingTransition::loaded() {
    if (withAd_ && puzzle::LevelsFactory::getInstance()->GetCurrentLevel() >= kFirstLevelWithAd) {
        // Waits before it asks: the platform half may answer before the call
        // returns. Held until the answer, which may come after the scene has gone.
        retain();
        // The callback owns the reference taken above and gives it back only after the scene is
        // built, so the transition cannot be destroyed while it still works.
        adClosed().await([this](bool) {
            buildIncomingScene();
            release();
        });
        if (showFullScreenAd()) return;
        // No ad is showing, so the wait is dropped before the scene is built below; left in place,
        // a later answer would build it a second time and release twice.
        adClosed().cancel();
        release();
    }
    buildIncomingScene();
}

void LoadingTransition::buildIncomingScene() {
    // Set-up finishes before the curtain starts to rise, so the player does not see a half-built
    // scene.
    inScene_->setScene();
    finished();
}

void LoadingTransition::finished() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    inScene_->setVisible(true);
    if (outScene_ != nullptr) outScene_->setVisible(false);
    if (shade_ != nullptr) shade_->runAction(engine::FadeTo::create(kCurtainSeconds, 0));
    if (curtain_ != nullptr) {
        // Ends a descent that may still be running, which would otherwise pull against the move
        // upwards.
        curtain_->stopAllActions();
        curtain_->runAction(engine::EaseIn::create(engine::MoveTo::create(kCurtainSeconds, {0.0f, win.height}), 2.0f));
    }
    if (sign_ != nullptr) {
        sign_->stopAllActions();
        sign_->runAction(engine::EaseIn::create(engine::MoveTo::create(kSignSeconds, {0.0f, win.height}), 2.0f));
    }
    curtainDown_ = false;
    // The sign needs 0.9 s to leave, so the transition ends about 0.3 s after the window is clear.
    scheduleOnce([this](float) { endTransition(); }, kStepSeconds, "LoadingTransition.finished");
}

void LoadingTransition::endTransition() {
    finish();
    // Run on the incoming scene rather than on the transition, which is over by now.
    if (callback_ != nullptr) inScene_->runAction(callback_);
}

void LoadingTransition::finishTransition() {
    engine::Node* parts[] = {shade_, curtain_, sign_};
    // The pointers are cleared before the nodes are removed, since removal may destroy them; the
    // null checks in finished then skip the missing parts.
    shade_ = nullptr;
    curtain_ = nullptr;
    sign_ = nullptr;
    for (engine::Node* part : parts) {
        if (part != nullptr) removeChild(part, true);
    }
}

// The value carries no meaning: the waiting callback ignores it and reacts only to the arrival.
void LoadingTransition_nativeFullScreenAdClosed() { adClosed().post(true); }

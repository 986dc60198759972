/*
 * Settings popup handling shared by the menu screens, from building the layout to acting on its
 * switches and buttons. OpenSettingsPopup creates the popup, adds it to the screen, wires its
 * widgets and opens it; the touch handlers then change shared settings, start the social login,
 * request a restore or open the reset confirmation. Both popup pointers double as slots that
 * BasePopUp clears on closing, so a null pointer means a fresh popup has to be built and wired.
 * Login state is not cached here: the switch and the click handler ask the client each time.
 */
#include "ui/SettingsPopupMethods.h"

#include <utility>
#include <vector>

#include "app/ResetCounterChange.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedFiles.h"
#include "app/state/SharedMembers.h"
#include "app/state/SoundEffect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "services/BubblesClient.h"
#include "services/InAppPurchases.h"
#include "ui/BasePopUp.h"
#include "ui/ErrorPopup.h"
#include "ui/PopupMotion.h"
#include "ui/ScreenButtons.h"

namespace {

using TouchEventType = engine::ui::Widget::TouchEventType;

const char* const kFacebookButton = "facebook_st_btn";
const char* const kFacebookSwitch = "switch_3";
const char* const kSocialErrorTitle = "Facebook Error";

void playClick() { puzzle::PlayEffectIfSoundOn(puzzle::SharedFiles::getInstance()->GetMenuButtonSound()); }

// wires a layout button of the popup to a handler that acts when the touch ends
void onRelease(BasePopUp* popup, const char* name, engine::ui::Widget::TouchCallback handler) {
    // A layout without this widget is accepted and simply leaves the action unwired. The handler
    // receives the other touch phases too, so each one passed in has to test for ENDED itself.
    engine::ui::Widget* widget = popup != nullptr ? popup->getChildByName(name) : nullptr;
    if (widget == nullptr) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener(std::move(handler));
}

// a switch of the popup that shows a setting and changes it
void bindSwitch(BasePopUp* popup, const char* name, bool on, void (*change)(bool)) {
    // The cast gives null both for a missing widget and for one that is not a check box. The popup
    // itself must not be null here.
    auto* box = dynamic_cast<engine::ui::CheckBox*>(popup->getChildByName(name));
    if (box == nullptr) return;
    // The stored value is shown before the listener is attached, so displaying it cannot run
    // change.
    box->setSelected(on);
    box->addEventListener([change](engine::Ref*, engine::ui::CheckBox::EventType type) {
        // The click is played under the old setting: switching sound off still clicks, while
        // switching it on is silent.
        playClick();
        change(type == engine::ui::CheckBox::EventType::SELECTED);
    });
}

void setSound(bool on) { puzzle::SharedMembers::getInstance()->SetIfSound(on); }

void setMusic(bool on) {
    puzzle::SharedMembers::getInstance()->SetIfMusic(on);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    if (on) {
        audio->resumeBackgroundMusic();
    } else {
        audio->pauseBackgroundMusic();
    }
}

}  // namespace

bool SettingsPopupMethods::init() { return Layer::init(); }

void SettingsPopupMethods::openLoadingFaceBookPopUp() { ConnectToFacebookClickedPartTwo(); }

void SettingsPopupMethods::removeFbUserDataFromMap() {}

void SettingsPopupMethods::setFacebookVisibility(bool) { RouteFacebookSwitch(); }

bool SettingsPopupMethods::getFacebookVisibility() { return AskIfNotSignedIn(); }

void SettingsPopupMethods::closeLoadingFaceBookPopUp() {}

void SettingsPopupMethods::ProgressWasReset() {}

void SettingsPopupMethods::ConnectToFacebookClickedPartTwo() {
    BubblesClient* client = BubblesClient::getInstance();
    if (!client->buHasInternetConnection()) {
        closeLoadingFaceBookPopUp();
        showSocialError("No internet connection");
        return;
    }
    // The switch is refreshed after either outcome, so a failed login does not leave it showing
    // on.
    client->fbIsLoggedIn([this](fbELoginStatus status) {
        closeLoadingFaceBookPopUp();
        if (status == fbELoginStatus::LoggedIn) {
            FacebookReload();
        } else {
            showSocialError("Failed to connect");
        }
        RefreshFacebookSwitch();
    });
}

void SettingsPopupMethods::showSocialError(const char* text) {
    // Added to the screen at once and removed on closing, so no pointer to it is kept. Its closing
    // runs PopupClosed, pairing with the PopupOpened passed to Open.
    ErrorPopup* popup = ErrorPopup::Create(
        this, kSocialErrorTitle, text, [this] { PopupClosed(); }, false, true);
    if (popup != nullptr) popup->Open(popup_selector(&SettingsPopupMethods::PopupOpened));
}

void SettingsPopupMethods::OpenSettingsPopup() {
    // IsShown also covers the exit motion, so a tap while the popup is closing does nothing.
    if (settingsPopup_ != nullptr && settingsPopup_->IsShown()) return;
    if (settingsPopup_ == nullptr) {
        settingsPopup_ = BasePopUp::Create(
            this, "settings_popup", PopupDirection::Zoom, "x_btn", [this] { PopupClosed(); }, &settingsPopup_, false,
            false, true);
        if (settingsPopup_ == nullptr) return;
        // The popup was created with addWhenOpened false, so it has to be added here before it is
        // opened.
        addChild(settingsPopup_, popup_motion::kZOrder);
        wireSettingsPopup();
    }
    settingsPopup_->Open(popup_selector(&SettingsPopupMethods::PopupOpened));
}

void SettingsPopupMethods::wireSettingsPopup() {
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    bindSwitch(settingsPopup_, "sound_btn", shared->GetIfSound(), setSound);
    bindSwitch(settingsPopup_, "music_btn", shared->GetIfMusic(), setMusic);
    onRelease(settingsPopup_, "restore_btn",
              [this](engine::Ref* sender, TouchEventType type) { settingsRestoreClicked(sender, type); });
    onRelease(settingsPopup_, "reset_btn",
              [this](engine::Ref* sender, TouchEventType type) { settingsResetClicked(sender, type); });
    // Goes through the two virtual hooks, so a screen that overrides them decides both the value
    // and what is done with it.
    setFacebookVisibility(getFacebookVisibility());
    // the switch toggles itself after its touch handler: show the login state again
    if (auto* toggle = dynamic_cast<engine::ui::CheckBox*>(GetFacebookSwitch())) {
        toggle->addEventListener([this](engine::Ref*, engine::ui::CheckBox::EventType) { RefreshFacebookSwitch(); });
    }
    RefreshFacebookSwitch();
}

// Looked up anew on each call, so no widget pointer outlives the popup that owns it.
engine::ui::Widget* SettingsPopupMethods::GetFacebookButton() const {
    return settingsPopup_ != nullptr ? settingsPopup_->getChildByName(kFacebookButton) : nullptr;
}

engine::ui::Widget* SettingsPopupMethods::GetFacebookSwitch() const {
    return settingsPopup_ != nullptr ? settingsPopup_->getChildByName(kFacebookSwitch) : nullptr;
}

void SettingsPopupMethods::RouteFacebookSwitch() {
    // The button only becomes touchable here; the click handler is attached to the switch alone.
    if (engine::ui::Widget* button = GetFacebookButton()) button->setTouchEnabled(true);
    if (engine::ui::Widget* toggle = GetFacebookSwitch()) {
        toggle->setTouchEnabled(true);
        toggle->addTouchEventListener(
            [this](engine::Ref* sender, TouchEventType type) { settingsFacebookButtonClicked(sender, type); });
    }
}

bool SettingsPopupMethods::AskIfNotSignedIn() {
    // The lambda writes to this local by reference, so it relies on the answer arriving before
    // fbIsLoggedIn returns.
    bool notSignedIn = false;
    BubblesClient::getInstance()->fbIsLoggedIn(
        [&notSignedIn](fbELoginStatus status) { notSignedIn = status == fbELoginStatus::NotLoggedIn; });
    return notSignedIn;
}

void SettingsPopupMethods::RefreshFacebookSwitch() {
    auto* toggle = dynamic_cast<engine::ui::CheckBox*>(GetFacebookSwitch());
    if (toggle == nullptr) return;
    // Without an answer this stays false and the switch shows off, while AskIfNotSignedIn also
    // gives false, so a tap then starts no login.
    bool signedIn = false;
    BubblesClient::getInstance()->fbIsLoggedIn(
        [&signedIn](fbELoginStatus status) { signedIn = status == fbELoginStatus::LoggedIn; });
    toggle->setSelected(signedIn);
}

void SettingsPopupMethods::settingsFacebookButtonClicked(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playClick();
    // there is no sign-out: a signed-in player's switch stays on
    if (getFacebookVisibility()) openLoadingFaceBookPopUp();
}

void SettingsPopupMethods::settingsRestoreClicked(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playClick();
    // Set before the request, so an answer that arrives during the call already finds the flag.
    puzzle::SharedMembers::getInstance()->restoreRequested = true;
    InAppPurchases::getInstance()->RestorePurchases();
}

void SettingsPopupMethods::settingsResetClicked(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playClick();
    // The slot is cleared only once the popup has closed, so repeated taps cannot stack
    // confirmations.
    if (resetPopup_ != nullptr) return;
    // With no close callback and a plain Open, the confirmation does not run the screen's
    // PopupOpened and PopupClosed. It adds itself to the screen when opened, so no addChild is
    // needed.
    resetPopup_ = BasePopUp::Create(this, "reset_confirm", PopupDirection::Zoom, "x_btn", nullptr, &resetPopup_, true,
                                    false, true);
    if (resetPopup_ == nullptr) return;
    onRelease(resetPopup_, "yes_btn",
              [this](engine::Ref* sender, TouchEventType touch) { settingsResetConfirmed(sender, touch); });
    // This helper plays the click and waits for the end of the touch itself, unlike onRelease, so
    // the action does neither.
    puzzle::OnPopupButtonReleased(resetPopup_, "no_btn", [this] {
        if (resetPopup_ != nullptr) resetPopup_->CloseWithPresetCallback();
    });
    resetPopup_->Open();
}

void SettingsPopupMethods::settingsResetConfirmed(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playClick();
    // The reset comes before the hook because the screen redraws from the caches that the reset
    // refills.
    ResetProgress();
    ProgressWasReset();
    if (resetPopup_ != nullptr) resetPopup_->CloseWithPresetCallback();
}

void SettingsPopupMethods::ResetProgress() {
    engine::UserDefault::getInstance()->setIntegerForKey("last_level_found_coins", 0);
    const int counter = classic::ResetCounterChange::Reset();
    BubblesClient* client = BubblesClient::getInstance();
    // The local reset is already complete here; a missing user or connection skips only the
    // upload.
    if (ProgressStore::getInstance()->userId.empty() || !client->buHasInternetConnection()) return;
    const int noCoins = 0;
    client->buUpdateServerData(std::vector<buSLevelData>(), counter, noCoins, nullptr, false);
}

#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class BasePopUp;

// The base layer of every menu screen: it hosts the settings popup (sound,
// music, the social-network switch, restore purchases, progress reset) and
// declares the hooks that each screen implements; the social-login hooks have
// the menu screens' common answer, which a screen may replace.
class SettingsPopupMethods : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // the layer's initialisation; false on failure
    bool init() override;

    // ---- hooks, in this order ----
    // reloads what the screen shows of the social network
    virtual void FacebookReload() = 0;
    // Second step of the social login: offline, an error popup ("Facebook
    // Error", "No internet connection"); otherwise the platform half's login
    // state decides: signed in reloads the screen's social data, not signed
    // in gives the error popup "Facebook Error", "Failed to connect".
    virtual void ConnectToFacebookClickedPartTwo();
    virtual void PopupOpened() = 0;
    virtual void PopupClosed() = 0;
    // starts the login: ConnectToFacebookClickedPartTwo
    virtual void openLoadingFaceBookPopUp();
    // does nothing
    virtual void removeFbUserDataFromMap();
    // RouteFacebookSwitch; the argument is not read
    virtual void setFacebookVisibility(bool visible);
    // true when the player is not signed in to the social network (AskIfNotSignedIn)
    virtual bool getFacebookVisibility();
    // does nothing
    virtual void closeLoadingFaceBookPopUp();
    // after a confirmed progress reset: the screen shows the progress that
    // the caches now hold; does nothing here
    virtual void ProgressWasReset();

    // Builds and opens the settings popup (layout "settings_popup") unless it
    // is shown; it leaves the screen when it closes. Opening and closing run
    // PopupOpened and PopupClosed.
    void OpenSettingsPopup();
    BasePopUp* GetSettingsPopup() const { return settingsPopup_; }
    BasePopUp* GetResetPopup() const { return resetPopup_; }
    // the settings popup's social-network button and its switch (null while
    // the popup is not built)
    engine::ui::Widget* GetFacebookButton() const;
    engine::ui::Widget* GetFacebookSwitch() const;

    // the social switch: not signed in starts the login (openLoadingFaceBookPopUp)
    void settingsFacebookButtonClicked(engine::Ref* sender, TouchEventType type);
    // sets the shared restoreRequested flag, then asks for the restore
    void settingsRestoreClicked(engine::Ref* sender, TouchEventType type);
    // opens the reset confirmation (layout "reset_confirm")
    void settingsResetClicked(engine::Ref* sender, TouchEventType type);
    // the confirmation's yes: ResetProgress and ProgressWasReset, then the
    // confirmation closes
    void settingsResetConfirmed(engine::Ref* sender, TouchEventType type);

    // Stores 0 under "last_level_found_coins" and "resetData" + 1 (which
    // hides every level's progress; ResetCounterChange::Reset), drops the
    // pending stars-and-scores list, flushes, fills the level caches, the
    // greatest and the current level again from the store as a start-up
    // does, and sends the new counter to the game server when a social user
    // is signed in and the network is reachable.
    static void ResetProgress();

protected:
    SettingsPopupMethods() = default;
    // makes "facebook_st_btn" touchable and routes touches on "switch_3" to
    // settingsFacebookButtonClicked (what setFacebookVisibility does)
    void RouteFacebookSwitch();
    // the switch shows whether the player is signed in
    void RefreshFacebookSwitch();
    // what getFacebookVisibility answers: true when the social
    // login state is "not signed in" (also offline), false when signed in or
    // when the platform half gives no answer
    static bool AskIfNotSignedIn();

private:
    void showSocialError(const char* text);
    void wireSettingsPopup();

    BasePopUp* settingsPopup_ = nullptr;  // a child while shown; cleared when closed
    BasePopUp* resetPopup_ = nullptr;
};

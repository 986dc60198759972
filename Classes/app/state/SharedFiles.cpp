/*
 * Turns requests for game resources into file names: sounds, music, fonts, images, plists and
 * ExportJson files. A caller takes the shared object from getInstance and passes the returned name
 * to whatever loads the file, since nothing is opened or checked here. A few sound getters choose
 * among variants, by argument or at random, and the rest return one fixed string. The methods keep
 * no state in the object, and the strings are literals, so a returned pointer stays valid for the
 * whole run and must not be freed. Sounds carry the sounds_ogg/ prefix and TrueType fonts the
 * fonts/ prefix, while the other names have no directory.
 */
#include "app/state/SharedFiles.h"

#include <cstdlib>

namespace puzzle {

// The object is created on the first call and is never deleted, so the pointer may be kept and is
// still usable while other static objects are being destroyed at exit. The language guarantees
// that the static is initialised once, even if two threads make the first call together.
SharedFiles* SharedFiles::getInstance() {
    static SharedFiles* instance = new SharedFiles();
    return instance;
}

// Stars count from 1. The last return also catches every value other than 1 and 2, so 0, -1 and 4
// all give star3.ogg and the caller gets a usable name for any argument.
const char* SharedFiles::GetStarSound(int star) const {
    if (star == 1) return "sounds_ogg/star1.ogg";
    if (star == 2) return "sounds_ogg/star2.ogg";
    return "sounds_ogg/star3.ogg";
}

// Uses the same numbering and the same fallback as GetStarSound, with its own set of files: 2
// gives star_mid2.ogg, while 3, 0 or 5 gives star_mid3.ogg. A change to the range in one method
// has to be made in the other to keep the two sets in step.
const char* SharedFiles::GetStarMidSound(int star) const {
    if (star == 1) return "sounds_ogg/star_mid1.ogg";
    if (star == 2) return "sounds_ogg/star_mid2.ogg";
    return "sounds_ogg/star_mid3.ogg";
}

// Cycles through three files as n grows: 0, 1, 2, 3 give short_shoot1, 2, 3 and then 1 again. A
// caller that passes a running counter therefore gets a steady rotation rather than a random pick.
const char* SharedFiles::GetShortShootingSound(int n) const {
    // For a negative n the remainder can be -1 or -2, and both fall through to the third file: -1
    // and -2 give short_shoot3, while -3 leaves 0 and gives short_shoot1. The chain of comparisons
    // copes with this, whereas using the remainder as an array index would read before the array.
    const int remainder = n % 3;  // truncating: the sign of n
    if (remainder == 0) return "sounds_ogg/short_shoot1.ogg";
    if (remainder == 1) return "sounds_ogg/short_shoot2.ogg";
    return "sounds_ogg/short_shoot3.ogg";
}

// Here n counts from 0 although the file names count from 1, so 0 gives bell1.ogg and 7 gives
// bell8.ogg. Unlike the short shooting sounds the sequence does not wrap: 8, 9 and anything higher
// stay on bell8.ogg.
const char* SharedFiles::GetBellSound(int n) const {
    static const char* const bells[] = {"sounds_ogg/bell1.ogg", "sounds_ogg/bell2.ogg", "sounds_ogg/bell3.ogg",
                                        "sounds_ogg/bell4.ogg", "sounds_ogg/bell5.ogg", "sounds_ogg/bell6.ogg",
                                        "sounds_ogg/bell7.ogg", "sounds_ogg/bell8.ogg"};
    // This test must come before the lookup, because it is what keeps n inside the table. Negative
    // values also land on the last bell, so -1 gives bell8.ogg, not bell1.ogg. Both sevens are the
    // last index of the eight entries and have to change if a bell is added or removed.
    if (n < 0 || n > 7) return bells[7];
    return bells[n];
}

// Picks one of three files at random on each call, so two calls in a row may return the same name,
// and a caller that needs the name twice has to keep the first result.
const char* SharedFiles::GetShootingSound() const {
    static const char* const sounds[] = {"sounds_ogg/shoot1.ogg", "sounds_ogg/shoot2.ogg", "sounds_ogg/shoot3.ogg"};
    // lrand48 returns a non-negative number, so the remainder is 0, 1 or 2 and is a valid index.
    // The divisor has to equal the number of entries: a larger one could read past the table, and
    // a smaller one would leave the last files unused.
    return sounds[lrand48() % 3];
}

// Draws in the same way as GetShootingSound, from the same process-wide generator. A drawn value
// of 7 leaves remainder 1 and gives rescue2.ogg. Since each call advances that generator, it also
// shifts the numbers that other users of lrand48 get next.
const char* SharedFiles::GetRescueSound() const {
    static const char* const sounds[] = {"sounds_ogg/rescue1.ogg", "sounds_ogg/rescue2.ogg", "sounds_ogg/rescue3.ogg"};
    return sounds[lrand48() % 3];
}

// The random pick here covers seven files, hence the different divisor: a drawn value of 20 leaves
// 6 and gives pop7.ogg, and 21 leaves 0 and gives pop1.ogg.
const char* SharedFiles::GetExplodeSound() const {
    static const char* const sounds[] = {"sounds_ogg/pop1.ogg", "sounds_ogg/pop2.ogg", "sounds_ogg/pop3.ogg",
                                         "sounds_ogg/pop4.ogg", "sounds_ogg/pop5.ogg", "sounds_ogg/pop6.ogg",
                                         "sounds_ogg/pop7.ogg"};
    return sounds[lrand48() % 7];
}

// From here on each getter returns a single literal, whatever the state of the game. Compare such
// names by content and not by pointer, because equal literals in two getters may or may not share
// an address.
const char* SharedFiles::GetStartBSound() const { return "sounds_ogg/start_b.ogg"; }
const char* SharedFiles::GetLowMovesSound() const { return "sounds_ogg/low_moves.ogg"; }
const char* SharedFiles::GetAddMovesSound() const { return "sounds_ogg/add_moves.ogg"; }
const char* SharedFiles::GetSlidBSound() const { return "sounds_ogg/slide_b.ogg"; }
const char* SharedFiles::GetBuyBSound() const { return "sounds_ogg/buy_b.ogg"; }
const char* SharedFiles::GetInGameStartSound() const { return "sounds_ogg/in_game_start.ogg"; }
const char* SharedFiles::GetBubbleDropSound() const { return "sounds_ogg/bubble_drop.ogg"; }
const char* SharedFiles::GetLoseSound() const { return "sounds_ogg/lose.ogg"; }
// The bomb and fireball sounds come in families told apart by a suffix: _l for loading here, _f
// for the explosion or the shot, _a for the powerup and _r for the reverse. The getters of one
// family are spread over the list, so look for the file prefix when replacing a set.
const char* SharedFiles::GetBombLoadSound() const { return "sounds_ogg/bomb_l.ogg"; }
const char* SharedFiles::GetFireBallLoadSound() const { return "sounds_ogg/fireball_l.ogg"; }
const char* SharedFiles::GetSmallSwishInSound() const { return "sounds_ogg/small_swish_in.ogg"; }
const char* SharedFiles::GetSmallSwishOutSound() const { return "sounds_ogg/small_swish_out.ogg"; }
// The string has to match the packaged file letter for letter, so a name can be changed here only
// together with the file itself. The method name gives no hint of the file, as with several
// getters in this list.
const char* SharedFiles::GetSurpriseSound() const { return "sounds_ogg/recive_coins.ogg"; }
const char* SharedFiles::GetBubbleClearSound() const { return "sounds_ogg/bubble_clear.ogg"; }
const char* SharedFiles::GetBubbleShakeSound() const { return "sounds_ogg/bubble_shake.ogg"; }
const char* SharedFiles::GetSwitchSound() const { return "sounds_ogg/switch.ogg"; }
const char* SharedFiles::GetChainsSound() const { return "sounds_ogg/chains.ogg"; }
const char* SharedFiles::GetSlimeBubbleSound() const { return "sounds_ogg/slime_bubble.ogg"; }
const char* SharedFiles::GetNumberBubbleSound() const { return "sounds_ogg/number_bubble.ogg"; }
const char* SharedFiles::GetStoneFormSound() const { return "sounds_ogg/stone_form.ogg"; }
const char* SharedFiles::GetWaterFormSound() const { return "sounds_ogg/water_form.ogg"; }
const char* SharedFiles::GetWaterSplashSound() const { return "sounds_ogg/water_splash.ogg"; }
const char* SharedFiles::GetIceFormSound() const { return "sounds_ogg/ice_form.ogg"; }
const char* SharedFiles::GetcloudHitSound() const { return "sounds_ogg/cloud_hit.ogg"; }
const char* SharedFiles::GetRandomMineSound() const { return "sounds_ogg/random_mine.ogg"; }
const char* SharedFiles::GetPaintBombSound() const { return "sounds_ogg/paint_bomb.ogg"; }
const char* SharedFiles::GetSeismicBubbleSound() const { return "sounds_ogg/seismic_bubble.ogg"; }
const char* SharedFiles::GetShieldHitSound() const { return "sounds_ogg/shield_hit.ogg"; }
const char* SharedFiles::GetShieldSmashSound() const { return "sounds_ogg/shield_smash.ogg"; }
const char* SharedFiles::GetBlackHoleSound() const { return "sounds_ogg/black_hole.ogg"; }
// Returns the _f member of the bomb family. The words cotton and bomb are used for the same boost
// elsewhere too: GetBombShootParticle returns cotton_particle.plist and GetPurchaseBombTeddyImage
// returns boost_bear_cotton.png.
const char* SharedFiles::GetCottonExplodeSound() const { return "sounds_ogg/bomb_f.ogg"; }
const char* SharedFiles::GetComboSound() const { return "sounds_ogg/Combo.ogg"; }
const char* SharedFiles::GetBallApearSound() const { return "sounds_ogg/connect.ogg"; }
// Shares Explosion.ogg with GetMulticolorExplodeSound, so replacing the file changes both effects;
// giving them different sounds takes a second file and a new string. The capital E matters where
// file names are case-sensitive, as it does for the C in Combo.ogg.
const char* SharedFiles::GetSuperBombExplodeSound() const { return "sounds_ogg/Explosion.ogg"; }
const char* SharedFiles::GetMulticolorExplodeSound() const { return "sounds_ogg/Explosion.ogg"; }
const char* SharedFiles::GetMenuButtonSound() const { return "sounds_ogg/next_b.ogg"; }
const char* SharedFiles::GetCloseBSound() const { return "sounds_ogg/close_b.ogg"; }
const char* SharedFiles::GetTurretFireSound() const { return "sounds_ogg/turret_fire.ogg"; }
const char* SharedFiles::GetTurretHitSound() const { return "sounds_ogg/turret_hit.ogg"; }
const char* SharedFiles::GetSwishInSound() const { return "sounds_ogg/swish_in.ogg"; }
const char* SharedFiles::GetSwishOutSound() const { return "sounds_ogg/swish_out.ogg"; }
const char* SharedFiles::GetFireBallSound() const { return "sounds_ogg/fireball_f.ogg"; }
const char* SharedFiles::GetMineApearSound() const { return "sounds_ogg/mine_hit.ogg"; }
const char* SharedFiles::GetPowerupFireBallSound() const { return "sounds_ogg/fireball_a.ogg"; }
const char* SharedFiles::GetPowerupBombSound() const { return "sounds_ogg/bomb_a.ogg"; }
const char* SharedFiles::GetWingFlySound() const { return "sounds_ogg/wing_fly.ogg"; }
const char* SharedFiles::GetWingLandSound() const { return "sounds_ogg/wing_land.ogg"; }
const char* SharedFiles::GetFireBubbleSound() const { return "sounds_ogg/fire_bubble.ogg"; }
const char* SharedFiles::GetLeverPulledSound() const { return "sounds_ogg/handle.ogg"; }
// Music tracks live in the same sounds_ogg directory as the short effects, so the path does not
// tell a track from an effect. The caller has to know from the getter which way to play it.
const char* SharedFiles::GetMainBackgroundMusic() const { return "sounds_ogg/master_background.ogg"; }
const char* SharedFiles::GetWinningBackgroundMusic() const { return "sounds_ogg/Win.ogg"; }
const char* SharedFiles::GetLosingBackgroundMusic() const { return "sounds_ogg/Lost.ogg"; }
// Gives the same path as GetMainBackgroundNoMelodyMusic. Code that compares paths to decide
// whether the track has changed will see no change between these two.
const char* SharedFiles::GetLevelBackgroundMusic() const { return "sounds_ogg/BubblesMainTheme110514.ogg"; }
const char* SharedFiles::GetMainBackgroundNoMelodyMusic() const { return "sounds_ogg/BubblesMainTheme110514.ogg"; }
const char* SharedFiles::GetBubbleScoreFont() const { return "fonts/QTVagaRound.ttf"; }
// Nine getters return this one font file, so replacing the file restyles all of those texts at
// once, while changing one string restyles just its own label. The name contains spaces and has to
// be passed on whole.
const char* SharedFiles::GetComboFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetMenuButtonFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetTutorialFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetHowToPlayFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetBubbleAuraImage() const { return "aura.png"; }
const char* SharedFiles::GetBubblesHintImage() const { return "hint_a.png"; }
const char* SharedFiles::GetTargetImage() const { return "eyesight.png"; }
const char* SharedFiles::GetTargetSniperImage() const { return "eyesight_sniper.png"; }
const char* SharedFiles::GetLevelStarImage() const { return "new_star.png"; }
// The main background and the top of the levels share bg.jpg, so new art in that file shows up in
// both places.
const char* SharedFiles::GetMainBackgroundImage() const { return "bg.jpg"; }
const char* SharedFiles::GetLevelsTopImage() const { return "bg.jpg"; }
const char* SharedFiles::GetFullBarImage() const { return "bar_fill.png"; }
const char* SharedFiles::GetEmptyBarImage() const { return "bar_empty.png"; }
// The three star positions on the bar use one picture. They have separate getters, so one star can
// be given its own art without touching the callers. GetStarAchievedBarImage supplies a different
// file, star_gold.png.
const char* SharedFiles::GetStar1BarImage() const { return "star_bar.png"; }
const char* SharedFiles::GetStar2BarImage() const { return "star_bar.png"; }
const char* SharedFiles::GetStar3BarImage() const { return "star_bar.png"; }
// Bomb, fireball, multicolour and death row buttons each have three pictures: empty, full and
// shine. The getters take no state, so the caller decides which of the three fits. Art for a new
// look of one boost has to cover all three files or the button will change style between states.
const char* SharedFiles::GetBombBoostButtonImage() const { return "bomb_empty.png"; }
const char* SharedFiles::GetBombBoostFullButtonImage() const { return "bomb_full.png"; }
const char* SharedFiles::GetBombBoostShineButtonImage() const { return "bomb_shine.png"; }
const char* SharedFiles::GetFireBallBoostButtonImage() const { return "fireball_empty.png"; }
const char* SharedFiles::GetFireBallBoostFullButtonImage() const { return "fireball_full.png"; }
const char* SharedFiles::GetFireBallBoostShineButtonImage() const { return "fireball_shine.png"; }
const char* SharedFiles::GetMultiColorBoostButtonImage() const { return "rainbow_empty.png"; }
const char* SharedFiles::GetMultiColorBoostFullButtonImage() const { return "rainbow_full.png"; }
const char* SharedFiles::GetMultiColorBoostShineButtonImage() const { return "rainbow_shine.png"; }
const char* SharedFiles::GetDeathRowBoostButtonImage() const { return "deathrow_empty.png"; }
const char* SharedFiles::GetDeathRowBoostFullButtonImage() const { return "deathrow_full.png"; }
const char* SharedFiles::GetDeathRowBoostShineButtonImage() const { return "deathrow_shine.png"; }
// The sniper, super bomb and armaggedon buttons have a single picture each, with no full or shine
// variant to switch to.
const char* SharedFiles::GetSniperBoostButtonImage() const { return "gamescreen_boosts_sniper.png"; }
const char* SharedFiles::GetSuperBombBoostButtonImage() const { return "boost_bomb.png"; }
const char* SharedFiles::GetArmaggedonBoostButtonImage() const { return "star.png"; }
const char* SharedFiles::GetBearInHatImage() const { return "hat_teddy.png"; }
const char* SharedFiles::GetLoadingImage() const { return "laoding_bar.png"; }
const char* SharedFiles::GetFacebookFrameImage() const { return "fb_friends_frame.png"; }
const char* SharedFiles::GetWifiImage() const { return "wifi_sign.png"; }
const char* SharedFiles::GetWifiXImage() const { return "wifi_x.png"; }
const char* SharedFiles::GetInGameMenuReplayImage() const { return "lose_win_popup_replay_btn.png"; }
const char* SharedFiles::GetInGameMenuBackImage() const { return "map_btn1.png"; }
const char* SharedFiles::GetInGameMenuCloseImage() const { return "menu_btn.png"; }
const char* SharedFiles::GetInGameMenuInfoImage() const { return "info_btn.png"; }
// The on and off pictures are separate getters, so the caller reads the setting and picks one.
// These four belong to the in-game menu; the getters that return mainmenu_ files are a separate
// set and need changing too if both menus are to match.
const char* SharedFiles::GetInGameMusicOnImage() const { return "music_on.png"; }
const char* SharedFiles::GetInGameMusicOffImage() const { return "music_off.png"; }
const char* SharedFiles::GetInGameSoundOnImage() const { return "sound_on.png"; }
const char* SharedFiles::GetInGameSoundOffImage() const { return "sound_off.png"; }
// Has the same base name as the picture from GetBubblesImage. A rename has to cover both, and the
// same goes for the cannons, avatars and snow bubbles, whose plist and picture getters also stand
// far apart.
const char* SharedFiles::GetBubblesPlist() const { return "bubble_animations_l320_480.plist"; }
const char* SharedFiles::GetLevelButtonPlist() const { return "plinkora.plist"; }
// This plist and the particle plists after it have no picture getter of the same base name in the
// list, unlike the plists that come in pairs with a PNG.
const char* SharedFiles::GetBurningParticle() const { return "burn_anim.plist"; }
const char* SharedFiles::GetStarsMagicParticle() const { return "new_star_spark.plist"; }
const char* SharedFiles::GetRegCannonParticle() const { return "reg_cannon.plist"; }
const char* SharedFiles::GetCircStarParticle() const { return "circ_stars.plist"; }
const char* SharedFiles::GetBombShootParticle() const { return "cotton_particle.plist"; }
const char* SharedFiles::GetCannonChangeParticle() const { return "cannon_change.plist"; }
const char* SharedFiles::GetStarsMovingParticle() const { return "moving_magic.plist"; }
// The base name is also used by GetWaterSplashSound; the two differ in directory and extension, so
// a search for water_splash finds both.
const char* SharedFiles::GetWaterSplashParticle() const { return "water_splash.plist"; }
const char* SharedFiles::GetBombReverseSound() const { return "sounds_ogg/bomb_r.ogg"; }
const char* SharedFiles::GetFireBallReverseSound() const { return "sounds_ogg/fireball_r.ogg"; }
const char* SharedFiles::GetSuperAimSound() const { return "sounds_ogg/super_aim.ogg"; }
const char* SharedFiles::GetSuperSwapSound() const { return "sounds_ogg/super_swap.ogg"; }
const char* SharedFiles::GetBoostUnlockedSound() const { return "sounds_ogg/boost_unlock.ogg"; }
const char* SharedFiles::GetLevelUnlockedSound() const { return "sounds_ogg/level_open.ogg"; }
const char* SharedFiles::GetTeddyWalkingSound() const { return "sounds_ogg/walk.ogg"; }
const char* SharedFiles::GetRowsDownSound() const { return "sounds_ogg/RowsDown.ogg"; }
const char* SharedFiles::GetSpinMachineSound() const { return "sounds_ogg/spin_down.ogg"; }
const char* SharedFiles::GetTutorialBackgroundMusic() const { return "sounds_ogg/TutorialBackground.ogg"; }
const char* SharedFiles::GetComicsBackgroundMusic() const { return "sounds_ogg/ComicsBackground.ogg"; }
// The score, moves and level menu life getters return PNG pictures although their names end in
// Font, so their results cannot be given to code that expects a TrueType file. GetTimerFont and
// the getters after it return .ttf paths again.
const char* SharedFiles::GetScoreFont() const { return "gamescreen_font.png"; }
const char* SharedFiles::GetMovesFont() const { return "moves_font.png"; }
const char* SharedFiles::GetLevelMenuLifeFont() const { return "timer_font_3.png"; }
const char* SharedFiles::GetTimerFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetLifeCountFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetLifeCountTimerFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetBoostsFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
const char* SharedFiles::GetSkipComicsFont() const { return "fonts/Arial Rounded MT Bold.ttf"; }
// An animation is spread over three getters: this ExportJson, the plist from GetBearArmaturePlist
// and the picture from GetBearArmatureImage. The plist and picture add a 0 to the base name,
// CanonTeddyAnimation0, and the three have to be replaced as a set.
const char* SharedFiles::GetBearArmatureJson() const { return "CanonTeddyAnimation.ExportJson"; }
const char* SharedFiles::GetFingerAnimFingerJson() const { return "Tutorial_finger.ExportJson"; }
const char* SharedFiles::GetLevelsGirrafeJson() const { return "CanonLeoAnimation.ExportJson"; }
// The base name here is NewProject2, so its plist and picture are NewProject20: the final 0 is the
// added digit, not part of a number twenty.
const char* SharedFiles::GetRunningBearJson() const { return "NewProject2.ExportJson"; }
const char* SharedFiles::GetLanternJson() const { return "LanternAnimation.ExportJson"; }
// The boat breaks the naming pattern: its plist and picture are called SmallBoatAnimation, with no
// digit. Names must therefore be taken from the getters and not built from the ExportJson name.
// The ice lantern is another such case.
const char* SharedFiles::GetBoatJson() const { return "BoatAnimation.ExportJson"; }
// The ice hut has two plist and picture pairs, numbered 0 and 1, so it has five getters in all.
// GetIceHut1Plist and GetIceHut1Image belong together, and pairing files across the two numbers
// would mix different pictures.
const char* SharedFiles::GetIceHutJson() const { return "IceHutAnimation.ExportJson"; }
const char* SharedFiles::GetIceLanternJson() const { return "IceLanternAnimation.ExportJson"; }
const char* SharedFiles::GeSnowBubblesPlist() const { return "bubble_iceswampplanet.plist"; }
const char* SharedFiles::GetCannonsPlist() const { return "cannons.plist"; }
const char* SharedFiles::GetAvatarsPlist() const { return "teddy_falling_inside.plist"; }
const char* SharedFiles::GetFingerAnimFingerPlist() const { return "Tutorial_finger0.plist"; }
const char* SharedFiles::GetLevelStarPlist() const { return "star_life.plist"; }
const char* SharedFiles::GetLevelsGirrafePlist() const { return "CanonLeoAnimation0.plist"; }
const char* SharedFiles::GetLevelsBaloonPlist() const { return "life_baloon.plist"; }
const char* SharedFiles::GetBearJumpingPlist() const { return "JumpingTeddy.plist"; }
const char* SharedFiles::GetBearArmaturePlist() const { return "CanonTeddyAnimation0.plist"; }
const char* SharedFiles::GetRunningBearPlist() const { return "NewProject20.plist"; }
const char* SharedFiles::GetLanternPlist() const { return "LanternAnimation0.plist"; }
const char* SharedFiles::GetBoatPlist() const { return "SmallBoatAnimation.plist"; }
const char* SharedFiles::GetIceHutPlist() const { return "IceHutAnimation0.plist"; }
const char* SharedFiles::GetIceHut1Plist() const { return "IceHutAnimation1.plist"; }
const char* SharedFiles::GetIceLanternPlist() const { return "ICELANTER~10.plist"; }
const char* SharedFiles::GetWorldEndPlist() const { return "endworld_buttons.plist"; }
const char* SharedFiles::GetWorldTicketsPlist() const { return "endworld_tickets.plist"; }
const char* SharedFiles::GetInGameMusicPlist() const { return "menu_music.plist"; }
const char* SharedFiles::GetInGameSoundPlist() const { return "menu_sound.plist"; }
const char* SharedFiles::GetCoinParticle() const { return "coin_part.plist"; }
const char* SharedFiles::GetHeartParticle() const { return "hearts_change_needfix.plist"; }
const char* SharedFiles::GetBubblesImage() const { return "bubble_animations_l320_480.png"; }
const char* SharedFiles::GetSnowBubblesImage() const { return "bubble_iceswampplanet.png"; }
// This background is a JPEG, which has no alpha channel and therefore covers whatever is drawn
// behind it. GetOpacityBackgroundImage returns a PNG, a format that can hold transparency.
const char* SharedFiles::GetLevelBackgroundImage() const { return "bg320_480.jpg"; }
const char* SharedFiles::GetOpacityBackgroundImage() const { return "bgofgame.png"; }
// One letter separates this name from cannons.png in the next getter, and it is cannons.png that
// has the plist of the same base name.
const char* SharedFiles::GetCannonImage() const { return "cannon.png"; }
const char* SharedFiles::GetCannonsImage() const { return "cannons.png"; }
const char* SharedFiles::GetAvatarsImage() const { return "teddy_falling_inside.png"; }
const char* SharedFiles::GetFingerAnimFingerImage() const { return "Tutorial_finger0.png"; }
const char* SharedFiles::GetTargetShadowImage() const { return "eyesight_shadow.png"; }
// Returns the same picture as GetLevelsBaloonImage, whose plist comes from GetLevelsBaloonPlist.
// Changing the layout of that picture affects users of both getters.
const char* SharedFiles::GetUserLifeImage() const { return "life_baloon.png"; }
const char* SharedFiles::GetLevelLockImage() const { return "lock.png"; }
const char* SharedFiles::GetMenuPlayButtonImage() const { return "playbtn.png"; }
const char* SharedFiles::GetMenuConnectToFacebookButtonImage() const { return "facebook_btn.png"; }
const char* SharedFiles::GetMenuSkyImage() const { return "sky.png"; }
const char* SharedFiles::GetMenuSkyCloudsImage() const { return "sky_clouds.png"; }
const char* SharedFiles::GetMenuGreyImage() const { return "gray_bg.jpg"; }
const char* SharedFiles::GetMenuButtomImage() const { return "bottom_e.png"; }
const char* SharedFiles::GetMenuMiddleImage() const { return "middle.png"; }
const char* SharedFiles::GetMenuBloonImage() const { return "baloon.png"; }
const char* SharedFiles::GetMenuSpin1Image() const { return "spin_1.png"; }
const char* SharedFiles::GetMenuSpin2Image() const { return "spin_2.png"; }
const char* SharedFiles::GetMenuSettingsButtonImage() const { return "settings_menu_icon.png"; }
const char* SharedFiles::GetSettingsNotificationsOnImage() const { return "mainmenu12.png"; }
const char* SharedFiles::GetSettingsNotificationsOffImage() const { return "mainmenu14.png"; }
const char* SharedFiles::GetHowToPlayBubbleShadow() const { return "info_shadow_bubble.png"; }
const char* SharedFiles::GetHowToPlaySeparator() const { return "info_dots.png"; }
const char* SharedFiles::GetSoundOnImage() const { return "mainmenu_sound_on.png"; }
const char* SharedFiles::GetSoundOffImage() const { return "mainmenu_sound_off.png"; }
const char* SharedFiles::GetMusicOnImage() const { return "mainmenu_music_on.png"; }
const char* SharedFiles::GetMusicOffImage() const { return "mainmenu_music_off.png"; }
// The numbers in these names carry no order or state: 10 is the connect button and 09 the
// disconnect button, while the notification pictures use 12 for on and 14 for off. Check the
// picture before swapping two of them.
const char* SharedFiles::GetFacebookConnectButtonImage() const { return "mainmenu10.png"; }
const char* SharedFiles::GetFacebookDisconnectButtonImage() const { return "mainmenu09.png"; }
const char* SharedFiles::GetLevelsInGameBottomImage() const { return "bottom_in_game.png"; }
const char* SharedFiles::GetLevelsCannonBackImage() const { return "cannon_back.png"; }
const char* SharedFiles::GetLevelsCannonFrontImage() const { return "cannon_front.png"; }
const char* SharedFiles::GetLevelsWoodenPartImage() const { return "wooden_part.png"; }
const char* SharedFiles::GetLevelsCannonMiddleImage() const { return "cannon_back_middle.png"; }
const char* SharedFiles::GetLevelsGameBGImage() const { return "game_bg.png"; }
const char* SharedFiles::GetLevelsTopVilonImage() const { return "game_bg_top_villon.png"; }
const char* SharedFiles::GetLevelsBeamImage() const { return "beam.png"; }
const char* SharedFiles::GetLevelsBearImage() const { return "bear.png"; }
const char* SharedFiles::GetLevelsGirrafeImage() const { return "CanonLeoAnimation0.png"; }
const char* SharedFiles::GetLevelsBaloonImage() const { return "life_baloon.png"; }
const char* SharedFiles::GetBearArmatureImage() const { return "CanonTeddyAnimation0.png"; }
const char* SharedFiles::GetBearJumpingImage() const { return "JumpingTeddy.png"; }
const char* SharedFiles::GetStarAchievedBarImage() const { return "star_gold.png"; }
const char* SharedFiles::GetFireBallLanternTextImage() const { return "fire_ball.png"; }
const char* SharedFiles::GetSwapBoostButtonImage() const { return ""; }
const char* SharedFiles::GetTopBoostsImage() const { return "top_boosts.png"; }
const char* SharedFiles::GetTimeTextImage() const { return "time.png"; }
const char* SharedFiles::GetShotsTextImage() const { return "shots.png"; }
const char* SharedFiles::GetRunningBearImage() const { return "NewProject20.png"; }
const char* SharedFiles::GetHitemBubblesSignImage() const { return "hit_em_sign.png"; }
const char* SharedFiles::GetShopersDelightSignImage() const { return "shoppers_sign.png"; }
const char* SharedFiles::GetLanternImage() const { return "LanternAnimation0.png"; }
const char* SharedFiles::GetBoatImage() const { return "SmallBoatAnimation.png"; }
const char* SharedFiles::GetIceHutImage() const { return "IceHutAnimation0.png"; }
const char* SharedFiles::GetIceHut1Image() const { return "IceHutAnimation1.png"; }
const char* SharedFiles::GetIceLanternImage() const { return "ICELANTER~10.png"; }
const char* SharedFiles::GetMamuthImage() const { return "Mamuth.png"; }
const char* SharedFiles::GetMessagesImage() const { return "map_ui_envelope.png"; }
const char* SharedFiles::GetSpinBtnImage() const { return "map_ui_gift.png"; }
const char* SharedFiles::GetLifeBarOverlay() const { return "map_ui_bar_top.png"; }
const char* SharedFiles::GetLifeBarFill() const { return "map_ui_bar_bg.png"; }
const char* SharedFiles::GetLifeBarGray() const { return "map_ui_heart_empty.png"; }
const char* SharedFiles::GetLifeBarGreen() const { return "map_ui_heart_empty.png"; }
const char* SharedFiles::GetLevelMenuLifeImage() const { return "lives_heart.png"; }
const char* SharedFiles::GetLevelMenuTimerImage() const { return "timer_btn.png"; }
const char* SharedFiles::GetLevelMenuTimerDotImage() const { return "timer_font_dot.png"; }
const char* SharedFiles::GetHatImage() const { return "hat.png"; }
const char* SharedFiles::GetHatGlowImage() const { return "hat_glow.png"; }
const char* SharedFiles::GetAnimalShowSignImage() const { return "animal_sign.png"; }
const char* SharedFiles::GetLevelMapCloudsImage() const { return "clouds_for_airballon.png"; }
const char* SharedFiles::GetBackButtonImage() const { return "map_ui_back_btn.png"; }
const char* SharedFiles::GetErrorImage() const { return "error_icon.png"; }
const char* SharedFiles::GetInGameSettingsImage() const { return "menu_settings.png"; }
const char* SharedFiles::GetInGameMenuOpenImage() const { return "menu_open.png"; }
// The digits in the title names follow no rule that could be computed: 0004 appears both here and
// in the extra shot title, with a different layer number. Each title therefore needs its own
// literal, and a loop over an index would not find the files.
const char* SharedFiles::GetPurchaseFireballTitle() const { return "popup_get_boosts_title_0004_Layer-6.png"; }
const char* SharedFiles::GetPurchaseExtraShotTitle() const { return "popup_get_boosts_title_0004_Layer-5.png"; }
const char* SharedFiles::GetPurchaseBombTitle() const { return "popup_get_boosts_title_0007_Layer-7.png"; }
const char* SharedFiles::GetPurchaseSniperTitle() const { return "popup_get_boosts_title_0005_Layer-4.png"; }
const char* SharedFiles::GetPurchaseMagicBallTitle() const { return "popup_get_boosts_title_0002_Layer-3.png"; }
const char* SharedFiles::GetPurchaseMulticolorBallTitle() const { return "popup_get_boosts_title_0000_Layer-1.png"; }
const char* SharedFiles::GetPurchaseGiraffeSwapTitle() const { return "popup_get_boosts_title_0003_Layer-7.png"; }
const char* SharedFiles::GetPurchaseExtraTimeTitle() const { return "popup_get_boosts_title_0006_Layer-0.png"; }
// Each of the eight purchase titles has a matching picture here, but the two groups are in
// different orders, so match them by boost and not by position. This getter and the extra time one
// are spelled Exta, while their titles are spelled Extra, so a search for one spelling misses the
// other.
const char* SharedFiles::GetPurchaseExtaShotTeddyImage() const { return "boost_bear_moves.png"; }
const char* SharedFiles::GetPurchaseFireballTeddyImage() const { return "boost_dragon.png"; }
const char* SharedFiles::GetPurchaseGiraffeSwapTeddyImage() const { return "boost_bear_swap.png"; }
const char* SharedFiles::GetPurchaseExtaTimeTeddyImage() const { return "boost_bear_time.png"; }
const char* SharedFiles::GetPurchaseMagicBallTeddyImage() const { return "boost_bear_crystal.png"; }
const char* SharedFiles::GetPurchaseMulticolorBallTeddyImage() const { return "boost_bear_colorball.png"; }
const char* SharedFiles::GetPurchaseSniperTeddyImage() const { return "boost_bear_sniper.png"; }
const char* SharedFiles::GetPurchaseBombTeddyImage() const { return "boost_bear_cotton.png"; }

}  // namespace puzzle

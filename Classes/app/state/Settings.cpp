/*
 * Keeps the aiming methods and the colour-blind switch in memory, loaded from the store when the
 * instance is first asked for. Getters answer from memory; setters write through to the store,
 * without a flush, when the value differs. The current mode selects which aiming method the
 * general getter and setter work on, so it has to be set before they are used.
 */
#include "app/state/Settings.h"

#include "engine/storage/UserDefault.h"

namespace classic {
namespace {

const char* const kClassicAimKey = "classicModeAim";
const char* const kPuzzleAimKey = "puzzleModeAim";
const char* const kArcadeAimKey = "arcadeModeAim";
const char* const kColorBlindKey = "ColorBlind";

Settings* instance = nullptr;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

EAIM_METHOD storedAim(const char* key, EAIM_METHOD fallback) {
    return static_cast<EAIM_METHOD>(store()->getIntegerForKey(key, fallback));
}

void updateAim(EAIM_METHOD& field, EAIM_METHOD method, const char* key) {
    // Setting the value already held writes nothing, so a mode left at its fallback gets no stored
    // key and would follow a later change of that fallback.
    if (field == method) return;
    field = method;
    store()->setIntegerForKey(key, method);
}

}  // namespace

Settings* Settings::getInstance() {
    if (instance == nullptr) instance = new Settings();
    return instance;
}

void Settings::resetInstance() {
    // Pointers from earlier getInstance() calls are invalid after this.
    delete instance;
    instance = nullptr;
}

// The mode isn't read from the store: a new instance starts in Puzzle.
Settings::Settings()
    : classicAim(storedAim(kClassicAimKey, Sight)),
      puzzleAim(storedAim(kPuzzleAimKey, GuideDots)),
      arcadeAim(storedAim(kArcadeAimKey, Sight)),
      colorBlind(store()->getBoolForKey(kColorBlindKey, false)) {}

EAIM_METHOD Settings::GetAimingMethod() const {
    switch (mode) {
        case Puzzle: return puzzleAim;
        case Arcade: return arcadeAim;
        case Classic:
        // An unknown mode reads the classic method, whereas SetAimingMethod ignores such a mode.
        default: return classicAim;
    }
}

void Settings::SetPuzzleAimingMethod(EAIM_METHOD method) { updateAim(puzzleAim, method, kPuzzleAimKey); }

void Settings::SetClassicAimingMethod(EAIM_METHOD method) { updateAim(classicAim, method, kClassicAimKey); }

void Settings::SetArcadeAimingMethod(EAIM_METHOD method) { updateAim(arcadeAim, method, kArcadeAimKey); }

void Settings::SetAimingMethod(EAIM_METHOD method) {
    switch (mode) {
        case Puzzle: SetPuzzleAimingMethod(method); break;
        case Classic: SetClassicAimingMethod(method); break;
        case Arcade: SetArcadeAimingMethod(method); break;
        default: break;
    }
}

void Settings::SetColorblind(bool on) {
    if (colorBlind == on) return;
    colorBlind = on;
    store()->setBoolForKey(kColorBlindKey, on);
}

}  // namespace classic

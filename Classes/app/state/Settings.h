#pragma once

namespace classic {

enum EAIM_METHOD : int { Sight = 0, GuideDots = 1, NoGuide = 2 };

enum EMODE_TYPE : int { Puzzle = 0, Classic = 1, Arcade = 2 };

// The player's aiming method per game mode and the colour-blind switch, read
// from the store once when built and stored again only when they change;
// plus the game mode being played (not stored).
class Settings {
public:
    static Settings* getInstance();
    // Drops the instance so that the next getInstance() reads the store
    // again, as a new process would. Tests only.
    static void resetInstance();

    EAIM_METHOD GetAimingMethod() const;
    EAIM_METHOD ClassicAimingMethod() const { return classicAim; }
    EAIM_METHOD PuzzleAimingMethod() const { return puzzleAim; }
    EAIM_METHOD ArcadeAimingMethod() const { return arcadeAim; }
    void SetPuzzleAimingMethod(EAIM_METHOD method);
    void SetClassicAimingMethod(EAIM_METHOD method);
    void SetArcadeAimingMethod(EAIM_METHOD method);
    void SetAimingMethod(EAIM_METHOD method);

    bool GetColorblind() const { return colorBlind; }
    void SetColorblind(bool on);

    EMODE_TYPE GetMode() const { return mode; }
    void SetMode(EMODE_TYPE m) { mode = m; }

    EAIM_METHOD classicAim;
    EAIM_METHOD puzzleAim;
    EAIM_METHOD arcadeAim;
    bool colorBlind;
    EMODE_TYPE mode = Puzzle;

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

private:
    Settings();
    ~Settings() = default;
};

}  // namespace classic

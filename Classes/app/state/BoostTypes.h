/*
 * Numbers the boost kinds; the values form store keys ("1_boost" for Bomb), so renumbering a kind
 * would lose its saved count.
 */
#pragma once

// Boost kinds by number.
enum class BoostTypes : int {
    None = 0,
    Bomb = 1,
    FireBall = 2,
    Sniper = 3,
    MultiColor = 4,
    Armaggedon = 5,
    SuperBomb = 6,
    MagicBall = 7,
    MultiColorBall = 12,
    DeathRow = 13,
};

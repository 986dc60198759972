/*
 * Makes a level easier by recolouring bubbles of its board once the player has lost it often
 * enough and then left it alone for a while. Wins and losses rewrite the level's record through
 * StoreLevelData. MakeEasier first lets UpdateEasierLevel turn the switch on, then reads the scale
 * that decides whether the board is touched. The record sits in the key-value store, so it
 * outlasts the process.
 */
#include "app/EaseLevels.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app/state/ClampToInt.h"
#include "board/Ball.h"
#include "board/BaseBubblesMode.h"
#include "board/BoardProtocol.h"
#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"
#include "services/Analytics.h"

namespace puzzle {
namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

std::string keyFor(const char* prefix, int level) { return prefix + std::to_string(level); }
std::string loseCountKey(int level) { return keyFor("lose_count_lvl_", level); }
std::string easeKey(int level) { return keyFor("ease_lvl_", level); }
std::string lastPlayedKey(int level) { return keyFor("last_played_lvl_", level); }

// Colours outside 1 to 6 neither spread to neighbours nor get replaced; MakeEasier uses 0 for a
// cell without a ball.
bool isRegularColor(int color) { return color >= 1 && color <= 6; }

}  // namespace

EaseLevels* EaseLevels::getInstance() {
    static EaseLevels* instance = new EaseLevels();
    return instance;
}

int EaseLevels::GetLoseCount(int level) { return store()->getIntegerForKey(loseCountKey(level), 0); }

void EaseLevels::StoreLevelData(int level, int ease, int loseCount, long time) {
    store()->setDoubleForKey(lastPlayedKey(level), static_cast<double>(time));
    store()->setIntegerForKey(easeKey(level), ease);
    store()->setIntegerForKey(loseCountKey(level), loseCount);
    store()->flush();
}

int EaseLevels::GetLevelEaseScale(int level) {
    if (store()->getIntegerForKey(easeKey(level), 0) != 1) return 0;
    return GetLoseCount(level) % 2 == 0 ? 1 : 0;
}

void EaseLevels::UpdateEasierLevel(int level) {
    const int scale = GetLevelEaseScale(level);
    const double now = static_cast<double>(engine::Clock::now());
    // A level with no stored time reads as played just now, so the difference is 0 and the idle
    // test fails.
    const double since = now - store()->getDoubleForKey(lastPlayedKey(level), now);
    // a clock set back gives a negative time, which never passes
    if (!(since >= kIdleSeconds)) return;
    const int losses = GetLoseCount(level);
    // Five losses are not enough, six are. Storing also moves the last-played time to now, so the
    // idle period starts again.
    if (losses > kMinLosses && scale <= 0) StoreLevelData(level, 1, losses, static_cast<long>(engine::Clock::now()));
}

void EaseLevels::OnWinLevel(int level) { StoreLevelData(level, 0, 0, static_cast<long>(engine::Clock::now())); }

void EaseLevels::OnLoseLevel(int level, EOnGameEndReason) {
    const int scale = GetLevelEaseScale(level);
    const int count = classic::AddClamped(GetLoseCount(level), 1);
    // The scale, taken before the count rises, is stored as the new switch. From switch 1 and 6
    // losses this writes 1 and 7; the next loss reads scale 0 and writes 0 and 8.
    StoreLevelData(level, scale, count, static_cast<long>(engine::Clock::now()));
    Analytics::getInstance()->trackEvent("levels", "play_" + std::to_string(level), "lose", count);
}

void EaseLevels::MakeEasier(BoardProtocol* board, int level) {
    UpdateEasierLevel(level);
    const int scale = GetLevelEaseScale(level);
    if (scale == 0 || board == nullptr) return;
    // Scale 1 gives 0.7, cut to 0, so only a remainder of 0 out of 30 passes the draw below.
    const int threshold = static_cast<int>(static_cast<float>(scale) * 0.7f);

    std::vector<int> rows;
    // Row numbers are collected first and each row is looked up and copied, so no iterator into
    // the board is held while balls change.
    for (const auto& row : board->GetBubbles()) rows.push_back(row.first);
    for (int row : rows) {
        auto found = board->GetBubbles().find(row);
        if (found == board->GetBubbles().end()) break;
        const BoardProtocol::Row cells = found->second;
        bool rowHasBubble = false;
        for (const auto& cell : cells) {
            const int column = cell.first;
            // The colour comes from the board, not from the copied row, so a ball recoloured
            // earlier in this pass counts with its new colour and can spread it further.
            Ball* centre = board->GetBubbleAtIndex(row, column, false);
            const int color = centre != nullptr ? centre->GetColor() : 0;
            if (color != 0) rowHasBubble = true;
            if (!isRegularColor(color)) continue;
            if (lrand48() % 30 > threshold) continue;
            for (const auto& near : BaseBubblesMode::GetCloseBubblesIndices(row, column, 1)) {
                Ball* neighbour = board->GetBubbleAtIndex(near.first, near.second, false);
                if (neighbour == nullptr) continue;
                const int other = neighbour->GetColor();
                if (other == color || !isRegularColor(other)) continue;
                // Remainders 0 and 1 go on, so about two in three differing neighbours change.
                if (lrand48() % 3 == 2) continue;
                neighbour->SetColor(color);
                neighbour->updateSprite();
            }
        }
        // rows below an empty row are not visited
        if (!rowHasBubble) break;
    }
}

}  // namespace puzzle

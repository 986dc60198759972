#pragma once

namespace classic {

// A change of the reset counter of the per-level keys during a run: the
// player's progress reset, or a higher counter from the game server.
class ResetCounterChange {
public:
    // Stores the counter, drops the pending stars-and-scores list (entries
    // of the old counter) and flushes; then the caches, the greatest and the
    // current level become what a start-up computes under the new counter.
    static void Apply(int counter);

    // The progress reset's step: the stored counter plus one (1 from a
    // negative one), then Apply. At the top of the int range the counter
    // stays and its levels are removed instead, so the progress is hidden
    // all the same. Returns the new counter.
    static int Reset();

    ResetCounterChange() = delete;
};

}  // namespace classic

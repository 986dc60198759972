#pragma once

#include <map>
#include <string>

namespace engine {
class Node;
}

namespace puzzle {

class Ball;

// Countdown bubbles: each shows its count on a label that follows the
// bubble, recorded as (label, count) under the bubble's id. The label is a
// bitmap-font label of the "%d" text in "title_font-export.fnt", named with
// that text; without the font it is a plain node of the label's size.
class TurnBubbleManager {
public:
    static constexpr const char* kLabelFont = "title_font-export.fnt";

    TurnBubbleManager() = default;
    ~TurnBubbleManager();
    TurnBubbleManager(const TurnBubbleManager&) = delete;
    TurnBubbleManager& operator=(const TurnBubbleManager&) = delete;

    // shows count on a label 0.8 of the bubble's height, centred on it
    void addTurnBubble(Ball* ball, int count);
    bool IsTurnBubble(const Ball* ball) const;
    // the recorded count, 0 for a bubble without one
    int GetCount(const Ball* ball) const;
    // changes a recorded count and its text
    void SetCount(const Ball* ball, int count);
    engine::Node* GetLabel(const Ball* ball) const;
    void removeTurnBubble(const Ball* ball);
    void clear();
    std::size_t GetTurnBubblesCount() const { return turns_.size(); }

    static std::string countText(int count);

private:
    struct Turn {
        engine::Node* label;  // retained
        int count;
    };
    static void dropLabel(Turn& turn);
    std::map<int, Turn> turns_;
};

}  // namespace puzzle

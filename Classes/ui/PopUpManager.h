#pragma once

#include <array>
#include <deque>
#include <functional>

#include "ui/ELayersType.h"

class BasePopUp;

namespace engine {
class Node;
}

// Queues popups per screen kind and opens them one at a time on the current
// screen. A queue keeps a reference to each of its popups until the popup has
// closed or the queue is emptied.
class PopUpManager {
public:
    static PopUpManager* getInstance();

    // The layer (not retained) becomes the current screen of that kind; the
    // previous current kind's queue is emptied and no popup counts as open.
    // The current layer again with its kind (back from a scene pushed over
    // it) keeps its queue and its open popup.
    void SetCurrentLayer(engine::Node* layer, ELayersType kind);
    engine::Node* GetCurrentLayer() const { return currentLayer_; }

    // Called every frame by the current screen: when no queued popup is open,
    // opens the front popup of the current kind's queue (after the kind's
    // start callback). A queued popup that is on no screen and would not add
    // itself is dropped instead.
    void CheckPopups();
    // true while a queued popup of the current screen is open
    bool GetIsAnyPopupOpened() const { return openPopup_ != nullptr; }

    // Appends the popup unless it is already the front or the back of the
    // kind's queue; ELayersType::Current is ignored.
    void Push(ELayersType kind, BasePopUp* popup);
    // run by CheckPopups before it opens a popup of that kind
    void SetStartCallback(ELayersType kind, std::function<void()> callback);

    // told by a popup that has closed: it leaves the front of the queues it
    // heads, and no longer counts as open
    void PopupClosed(BasePopUp* popup);

    std::size_t GetQueueLength(ELayersType kind) const { return queue(kind).size(); }
    // empties every queue and forgets the current screen
    void Clear();

    PopUpManager(const PopUpManager&) = delete;
    PopUpManager& operator=(const PopUpManager&) = delete;

private:
    static constexpr std::size_t kKinds = 4;

    PopUpManager() = default;
    ~PopUpManager() = default;
    std::deque<BasePopUp*>& queue(ELayersType kind) { return queues_[static_cast<std::size_t>(kind)]; }
    const std::deque<BasePopUp*>& queue(ELayersType kind) const { return queues_[static_cast<std::size_t>(kind)]; }
    void emptyQueue(ELayersType kind);

    std::array<std::deque<BasePopUp*>, kKinds> queues_;  // retained
    std::array<std::function<void()>, kKinds> startCallbacks_;
    engine::Node* currentLayer_ = nullptr;
    ELayersType currentKind_ = ELayersType::Current;
    BasePopUp* openPopup_ = nullptr;
};

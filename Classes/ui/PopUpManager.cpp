/*
 * Keeps a queue of retained popups for each screen kind and opens the front one of the current
 * kind. Push fills a queue and CheckPopups opens its front popup, which stays at the front while
 * it is open. PopupClosed then takes it off and releases it, so that a later CheckPopups can open
 * the next.
 */
#include "ui/PopUpManager.h"

#include "ui/BasePopUp.h"

namespace {

bool isKnown(ELayersType kind) {
    const int value = static_cast<int>(kind);
    return value >= 0 && value < 4;
}

}  // namespace

PopUpManager* PopUpManager::getInstance() {
    static PopUpManager* instance = new PopUpManager();
    return instance;
}

void PopUpManager::SetCurrentLayer(engine::Node* layer, ELayersType kind) {
    const ELayersType known = isKnown(kind) ? kind : ELayersType::Current;
    // the same screen back (a scene pushed over it was popped): its popups stay as they are
    if (layer != nullptr && layer == currentLayer_ && known == currentKind_) return;
    // Must run before currentKind_ changes, because the queue to drop belongs to the screen being
    // left. Popups already pushed for a different new kind stay queued.
    emptyQueue(currentKind_);
    currentLayer_ = layer;
    currentKind_ = known;
    openPopup_ = nullptr;
}

void PopUpManager::CheckPopups() {
    if (openPopup_ != nullptr) return;
    std::deque<BasePopUp*>& pending = queue(currentKind_);
    while (!pending.empty()) {
        BasePopUp* front = pending.front();
        // a popup that can no longer come on screen would block the queue
        if (front->CanComeOnScreen()) break;
        pending.pop_front();
        front->release();
    }
    if (pending.empty()) return;
    BasePopUp* front = pending.front();
    // Set before the start callback, so that a nested CheckPopups returns at once and the
    // comparison below notices when the callback closed this popup or changed the screen.
    openPopup_ = front;
    if (const auto& start = startCallbacks_[static_cast<std::size_t>(currentKind_)]) start();
    // the start callback may have changed the queue
    if (openPopup_ == front) front->Open(nullptr);
}

void PopUpManager::Push(ELayersType kind, BasePopUp* popup) {
    if (popup == nullptr || kind == ELayersType::Current || !isKnown(kind)) return;
    std::deque<BasePopUp*>& pending = queue(kind);
    // Only the two ends are compared: with A, B, C queued, pushing B gives A, B, C, B, and B is
    // retained once for each entry.
    if (!pending.empty() && (pending.front() == popup || pending.back() == popup)) return;
    popup->retain();
    pending.push_back(popup);
}

void PopUpManager::SetStartCallback(ELayersType kind, std::function<void()> callback) {
    if (isKnown(kind)) startCallbacks_[static_cast<std::size_t>(kind)] = std::move(callback);
}

void PopUpManager::PopupClosed(BasePopUp* popup) {
    if (popup == openPopup_) openPopup_ = nullptr;
    for (std::deque<BasePopUp*>& pending : queues_) {
        if (!pending.empty() && pending.front() == popup) {
            pending.pop_front();
            popup->release();
        }
    }
}

void PopUpManager::emptyQueue(ELayersType kind) {
    std::deque<BasePopUp*> dropped;
    // Swapped out first, so the member queue is already empty while the releases run.
    dropped.swap(queue(kind));
    for (BasePopUp* popup : dropped) popup->release();
}

void PopUpManager::Clear() {
    for (std::size_t i = 0; i < kKinds; ++i) emptyQueue(static_cast<ELayersType>(i));
    for (auto& callback : startCallbacks_) callback = nullptr;
    currentLayer_ = nullptr;
    currentKind_ = ELayersType::Current;
    openPopup_ = nullptr;
}

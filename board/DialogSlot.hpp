#pragma once
// The board keeps a plain pointer to the last dialog of each kind it opened. A watcher node inside
// the dialog clears that pointer when the dialog leaves the board (its removal cleans its subtree
// up), so the pointer never outlives the dialog. The watcher asks the board's lifetime token first:
// a board already gone has no pointer left to clear.
#include "engine/scene/Node.hpp"

#include <memory>

class DialogSlotWatcher : public engine::Node {
public:
    // Watches dialog on behalf of slot, a member of the board whose lifetime is boardAlive.
    template <typename T> static void watch(T*& slot, T* dialog, const std::shared_ptr<int>& boardAlive) {
        if (!dialog) {
            return;
        }
        auto* watcher = engine::autoreleased(new DialogSlotWatcher());
        watcher->boardAlive_ = boardAlive;
        watcher->dialog_ = dialog;
        watcher->clear_ = [&slot](const void* gone) {
            if (slot == gone) {
                slot = nullptr;
            }
        };
        dialog->addChild(watcher);
    }

    void cleanup() override {
        engine::Node::cleanup();
        if (!boardAlive_.expired() && clear_) {
            clear_(dialog_);
        }
    }

private:
    DialogSlotWatcher() = default;

    std::weak_ptr<int> boardAlive_;
    const void* dialog_ = nullptr;
    std::function<void(const void*)> clear_;
};

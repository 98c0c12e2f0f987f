// SPDX-License-Identifier: GPL-3.0-or-later
// Box counting and the actions held back until no box is up.
#include "common/modal_gate.h"

#include <QTimer>

namespace Common {

void ModalGate::showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                            const QString& text) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(depth_);
    sink_.showMessage(parent, icon, title, text);
    if (depth_ == 1 && !heldBack_.empty() && !scheduled_) {
        scheduled_ = true;
        // Not from here: the handler that raised the box still uses its window.
        QTimer::singleShot(0, this, [this] { runHeldBack(); });
    }
}

void ModalGate::whenNoBox(std::function<void()> action) {
    if (depth_ == 0) {
        action();
        return;
    }
    heldBack_.push_back(std::move(action));
}

void ModalGate::runHeldBack() {
    scheduled_ = false;
    std::vector<std::function<void()>> actions;
    actions.swap(heldBack_);
    for (const auto& action : actions)
        action();
}

} // namespace Common

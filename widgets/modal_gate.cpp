// SPDX-License-Identifier: GPL-3.0-or-later
// Box counting and the actions held back until no box is up.
#include "widgets/modal_gate.h"

#include <QTimer>

#include <type_traits>

namespace Common {

template <class Box> auto ModalGate::counted(Box box) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } depth(depth_);
    // The count still includes the box just answered, so 1 means that it was the outermost. A box
    // raised under another sees 2 here and leaves the scheduling to the outer one; scheduled_
    // keeps it to one timer.
    const auto afterwards = [this] {
        if (depth_ == 1 && !heldBack_.empty() && !scheduled_) {
            scheduled_ = true;
            // Not from here: the handler that raised the box still uses its window.
            QTimer::singleShot(0, this, [this] { runHeldBack(); });
        }
    };
    // A void result cannot be stored, hence two branches; the other keeps the answer while the
    // timer is set.
    if constexpr (std::is_void_v<decltype(box())>) {
        box();
        afterwards();
    } else {
        auto answer = box();
        afterwards();
        return answer;
    }
}

void ModalGate::showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                            const QString& text) {
    counted([&] { sink_.showMessage(parent, icon, title, text); });
}

bool ModalGate::ask(QWidget* parent, const QString& title, const QString& text) {
    return counted([&] { return sink_.ask(parent, title, text); });
}

bool ModalGate::showResults(QWidget* parent, const QString& title, const RunRecord& record) {
    return counted([&] { return sink_.showResults(parent, title, record); });
}

void ModalGate::whenNoBox(std::function<void()> action) {
    if (depth_ == 0) {
        action();
        return;
    }
    heldBack_.push_back(std::move(action));
}

// The list is emptied before anything runs, because an action may itself call whenNoBox() or raise
// a box and so add to heldBack_ during the loop. Clearing scheduled_ first lets such additions be
// scheduled again.
void ModalGate::runHeldBack() {
    scheduled_ = false;
    std::vector<std::function<void()>> actions;
    actions.swap(heldBack_);
    for (const auto& action : actions)
        action();
}

} // namespace Common

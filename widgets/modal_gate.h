// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps count of the modal boxes that are up and holds back whatever would unload a
// window under one: a box's own event loop must never see its window destroyed.
#pragma once

#include "widgets/feedback.h"

#include <QObject>

#include <functional>
#include <vector>

namespace Common {

class ModalGate : public QObject, public Feedback {
    Q_OBJECT
  public:
    explicit ModalGate(Feedback& sink) : sink_(sink) {}

    void beep() override { sink_.beep(); }
    void showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                     const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text) override;
    bool showResults(QWidget* parent, const QString& title, const RunRecord& record) override;

    // Whether something waits to run once no box is up.
    bool holdsBack() const { return scheduled_ || !heldBack_.empty(); }

    // Runs `action` now when no box is up; otherwise right after the last box is answered,
    // once the handler that raised it has finished.
    void whenNoBox(std::function<void()> action);

  private:
    // Runs a box of the sink, counted; what was held back under it runs after it.
    template <class Box> auto counted(Box box);
    void runHeldBack();

    Feedback& sink_;
    int depth_ = 0;
    bool scheduled_ = false;
    std::vector<std::function<void()>> heldBack_;
};

} // namespace Common

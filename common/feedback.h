// SPDX-License-Identifier: GPL-3.0-or-later
// What the learner is told: the system beep and modal message boxes. Windows reach it
// through the registry, so tests can record instead of showing.
#pragma once

#include <QString>

class QWidget;

namespace Common {

enum class MessageIcon { Exclamation, Information };

class Feedback {
  public:
    virtual ~Feedback() = default;
    virtual void beep() = 0;
    // Modal box with one OK button; returns when the learner has closed it.
    virtual void showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                             const QString& text) = 0;
};

class MessageBoxFeedback : public Feedback {
  public:
    void beep() override;
    void showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                     const QString& text) override;
};

} // namespace Common

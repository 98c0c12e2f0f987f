// SPDX-License-Identifier: GPL-3.0-or-later
// What the learner is told: the system beep and modal message boxes. Windows reach it
// through the registry, so tests can record instead of showing.
#pragma once

#include "core/run.h"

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
    // Modal question with Yes and No, No the default; true for Yes.
    virtual bool ask(QWidget* parent, const QString& title, const QString& text) = 0;
    // The results of a finished run, modal; a feedback without such a view shows none.
    // True when the learner asked there to practise the items missed in the run again.
    virtual bool showResults(QWidget* parent, const QString& title, const RunRecord& record) {
        (void)parent;
        (void)title;
        (void)record;
        return false;
    }
};

// `text` as a box shows it: lines break at blanks, never inside a word or a path.
QString unbrokenWords(const QString& text);

class MessageBoxFeedback : public Feedback {
  public:
    void beep() override;
    void showMessage(QWidget* parent, MessageIcon icon, const QString& title,
                     const QString& text) override;
    bool ask(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace Common

// SPDX-License-Identifier: GPL-3.0-or-later
// The hint line of the exercise windows.
#pragma once

#include <QLabel>
#include <QString>

namespace Common {

// Shows its text wrapped at word boundaries on `Lines` lines at most; a text that needs
// more ends, after the last word that fits, in an ellipsis. The whole text is always its
// tooltip and accessible description. The height is the owner's to fix, so that a window
// does not grow and shrink with its hints.
class HintLabel : public QLabel {
  public:
    static constexpr int Lines = 2;

    explicit HintLabel(QWidget* parent = nullptr);

    void setFullText(const QString& text);
    const QString& fullText() const { return full_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    bool fits(const QString& text, int width) const;
    void fit();

    QString full_;
};

} // namespace Common

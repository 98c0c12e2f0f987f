// SPDX-License-Identifier: GPL-3.0-or-later
// The key to the gap colours: for each kind of gap in the text, a chip of its open and of
// its done look side by side, and the word for its grammatical role.
#pragma once

#include <QStringList>
#include <QWidget>

namespace GapText {

// The learner's word for the role of a gap kind ("al": "verb"); empty for another kind.
QString roleWord(const QString& kind);
// The kinds among `kinds` in the order that the key names them: subject, verb, object,
// adverbial; each once.
QStringList keyOrder(const QStringList& kinds);

class ColourKey : public QWidget {
  public:
    explicit ColourKey(QWidget* parent = nullptr);

    void setKinds(const QStringList& kinds);
    // Done gaps as the learner has them: readable, or as designed.
    void setReadable(bool readable);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QSize chipSize() const;
    int entryWidth(const QString& kind) const;

    QStringList kinds_;
    bool readable_ = false;
};

} // namespace GapText

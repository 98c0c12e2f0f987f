// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/hint_label.h"

#include <QFontMetrics>

namespace Common {

HintLabel::HintLabel(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void HintLabel::setFullText(const QString& text) {
    full_ = text;
    setToolTip(text);
    setAccessibleDescription(text);
    fit();
}

void HintLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

// Measured as the label lays out plain text that wraps.
bool HintLabel::fits(const QString& text, int width) const {
    const QFontMetrics metrics = fontMetrics();
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, QWIDGETSIZE_MAX),
                                              int(Qt::AlignLeft | Qt::TextWordWrap), text);
    return needed.height() <= Lines * metrics.lineSpacing() && needed.width() <= width;
}

void HintLabel::fit() {
    const int width = contentsRect().width();
    if (width <= 0 || fits(full_, width)) {
        setText(full_);
        return;
    }
    const QString ellipsis = QStringLiteral("\u2026");
    // The longest beginning that fits with the ellipsis after it, then cut back to the end
    // of its last whole word.
    int low = 0;
    int high = int(full_.size());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(full_.left(middle) + ellipsis, width))
            low = middle;
        else
            high = middle - 1;
    }
    QString shown = full_.left(low);
    if (low < full_.size() && !full_.at(low).isSpace()) {
        const qsizetype wordEnd = shown.lastIndexOf(u' ');
        if (wordEnd > 0) shown.truncate(wordEnd);
    }
    setText(shown.trimmed() + ellipsis);
}

} // namespace Common

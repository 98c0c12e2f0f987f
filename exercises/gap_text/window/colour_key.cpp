// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the key to the gap colours, in the colours that the gaps themselves take.
#include "exercises/gap_text/window/colour_key.h"

#include "widgets/window_helpers.h"

#include <QEvent>
#include <QPainter>

namespace GapText {

namespace {

struct Role {
    const char* kind;
    const char* word;
};
// In the order of a sentence's parts, as the key names them.
const Role Roles[] = {
    {"a", "subject"},
    {"al", "verb"},
    {"t", "object"},
    {"h", "adverbial"},
};

// What a chip shows in the gap's text colour, so that the key shows the text as well.
const QString SampleLetter = QStringLiteral("a");
constexpr int ChipPadding = 4; // either side of the sample letter
constexpr int WordGap = 4;     // between a kind's chips and its word
constexpr int EntryGap = 10;   // between one kind and the next
constexpr int Margin = 1;      // above and below the chips
constexpr int EndGap = 8;      // before the rule that parts the key from the progress

const QString KeyName = QStringLiteral("Key to the gap colours");

} // namespace

QString roleWord(const QString& kind) {
    for (const Role& role : Roles)
        if (kind == QLatin1String(role.kind)) return QString::fromLatin1(role.word);
    return {};
}

QStringList keyOrder(const QStringList& kinds) {
    QStringList ordered;
    for (const Role& role : Roles)
        if (kinds.contains(QLatin1String(role.kind))) ordered << QString::fromLatin1(role.kind);
    return ordered;
}

ColourKey::ColourKey(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("colourKey"));
    setAccessibleName(KeyName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Lighter than the bar's bold texts: the key stands apart from them and leaves the
    // hint more room.
    QFont plain = font();
    plain.setBold(false);
    setFont(plain);
}

void ColourKey::setKinds(const QStringList& kinds) {
    kinds_ = keyOrder(kinds);
    QStringList words;
    for (const QString& kind : kinds_)
        words << roleWord(kind);
    const QString tip = QStringLiteral("The colour of a gap is its role in the sentence: %1. The "
                                       "left chip is an open gap, the right one a done gap.")
                            .arg(words.join(QStringLiteral(", ")));
    setToolTip(tip);
    setAccessibleDescription(tip);
    updateGeometry();
    update();
}

void ColourKey::setReadable(bool readable) {
    if (readable == readable_) return;
    readable_ = readable;
    update();
}

QSize ColourKey::chipSize() const {
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(SampleLetter) + 2 * ChipPadding, metrics.height()};
}

int ColourKey::entryWidth(const QString& kind) const {
    return 2 * chipSize().width() + WordGap + fontMetrics().horizontalAdvance(roleWord(kind));
}

QSize ColourKey::sizeHint() const {
    int width = 0;
    for (const QString& kind : kinds_)
        width += (width ? EntryGap : 0) + entryWidth(kind);
    return {width + 2 * EndGap, chipSize().height() + 2 * Margin};
}

void ColourKey::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

void ColourKey::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSize chip = chipSize();
    const QColor text = palette().color(QPalette::WindowText);
    const int top = (height() - chip.height()) / 2;
    const auto drawChip = [&](const QRect& rect, const Common::GapLook& look) {
        painter.fillRect(rect, look.back);
        painter.setPen(look.fore);
        painter.drawText(rect, Qt::AlignCenter, SampleLetter);
    };
    int x = 0;
    for (const QString& kind : kinds_) {
        const QRect open(QPoint(x, top), chip);
        const QRect done(open.topRight() + QPoint(1, 0), chip);
        drawChip(open, *Common::openGapLook(kind));
        drawChip(done, *Common::doneGapLook(kind, readable_));
        // A frame in the text colour: the light open colours stand out from the bar.
        painter.setPen(text);
        painter.drawRect(open.united(done).adjusted(0, 0, -1, -1));
        const QRect word(done.right() + 1 + WordGap, 0, width(), height());
        painter.drawText(word, Qt::AlignLeft | Qt::AlignVCenter, roleWord(kind));
        x += entryWidth(kind) + EntryGap;
    }
    const int rule = width() - EndGap;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rule, top, rule, top + chip.height() - 1);
}

} // namespace GapText

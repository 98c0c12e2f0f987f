// Creates labels, buttons, text boxes, panels and pictures from their definitions.
#include "common/controls.h"

#include "common/colours.h"
#include "common/control_access.h"
#include "common/picture.h"
#include "common/text_helpers.h"

#include <QLabel>
#include <QPushButton>

namespace Common {

namespace {

// Turns a list of definitions into placed widgets: create picks the class, then buildControls
// applies the name, geometry, font, colours and state that all kinds share. Each widget is
// recorded by name, which is how a later definition finds its panel and chainTabOrder finds its
// stops, so a panel must come before the controls it holds. The widgets belong to their Qt
// parents; the returned Controls keeps plain pointers.
QWidget* create(const ControlDef& d, QWidget* parent) {
    switch (d.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(d.caption, parent);
        label->setWordWrap(true);
        // Keeps a caption that looks like markup from being rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment((d.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        if (d.border == Border::Single) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case ControlKind::Button:
        return new QPushButton(d.caption, parent);
    case ControlKind::PictureButton: {
        auto* button = new QPushButton(d.caption, parent);
        button->setIcon(QIcon(d.picture));
        // A height of 495 twips is 33 pixels, which gives an icon box of 33 * 8 / 5 - 8 = 44 by 25
        // pixels.
        button->setIconSize(
            QSize(twipsToPixels(d.rect.height) * 8 / 5 - 8, twipsToPixels(d.rect.height) - 8));
        return button;
    }
    case ControlKind::TextBox:
    case ControlKind::LogBox: {
        auto* box = new TextBox(parent);
        box->setPlainText(d.caption);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(d.kind == ControlKind::LogBox ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
        box->setReadOnly(d.kind == ControlKind::LogBox);
        return box;
    }
    case ControlKind::Panel: {
        auto* panel = new QLabel(d.caption, parent);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(2);
        return panel;
    }
    case ControlKind::Picture:
        return new Picture(d.picture, parent);
    }
    return nullptr;
}

// The substitute fonts run a little wider than the originals: a caption that would not fit
// its frame gets a slightly smaller size instead of being cut off.
void fitCaption(QLabel* label) {
    constexpr double SmallestScale = 0.8;
    constexpr double Step = 0.25;
    const QFont original = label->font();
    QFont font = original;
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room = label->contentsRect();
    // A 10-point caption is tried at 10, 9.75 and so on; if 8.25 still does not fit, 8 is used
    // unmeasured, so a very long caption may still be cut.
    while (font.pointSizeF() - Step >= original.pointSizeF() * SmallestScale) {
        const QRect needed = QFontMetrics(font).boundingRect(room, flags, label->text());
        if (needed.height() <= room.height() && needed.width() <= room.width()) break;
        font.setPointSizeF(font.pointSizeF() - Step);
    }
    label->setFont(font);
}

} // namespace

Controls buildControls(QWidget* client, std::span<const ControlDef> defs) {
    Controls controls;
    for (const ControlDef& d : defs) {
        // An unknown panel name gives null and the control falls back to `client`. Inside a panel,
        // the rectangle counts from the panel's corner.
        QWidget* parent = d.parent ? controls.get(QString::fromLatin1(d.parent)) : client;
        QWidget* w = create(d, parent ? parent : client);
        w->setObjectName(QString::fromLatin1(d.name));
        w->setGeometry(d.rect.toPixels());
        w->setFont(d.font.toFont());
        // Has to follow setGeometry and setFont, as it measures with both. Panels are labels too
        // and get the same fitting.
        if (auto* label = qobject_cast<QLabel*>(w)) fitCaption(label);
        if (d.kind == ControlKind::Label && !d.back) setTransparent(w);
        if (d.back) setBackColour(w, bgrColour(*d.back));
        if (d.fore) setForeColour(w, bgrColour(*d.fore));
        w->setEnabled(d.enabled);
        // Only an explicit hide keeps a child hidden when its window is shown.
        if (!d.visible) w->hide();
        // Needs the object name set above as its key; a repeated name replaces the earlier entry.
        controls.add(w);
    }
    return controls;
}

void chainTabOrder(const Controls& controls, std::initializer_list<const char*> names) {
    QWidget* previous = nullptr;
    for (const char* name : names) {
        QWidget* w = controls.get(QString::fromLatin1(name));
        // Names not found are skipped without breaking the chain: A, missing, C links A to C.
        if (previous && w) QWidget::setTabOrder(previous, w);
        if (w) previous = w;
    }
}

} // namespace Common

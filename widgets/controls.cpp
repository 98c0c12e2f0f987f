// SPDX-License-Identifier: GPL-3.0-or-later
// Creates labels, buttons, text boxes, lists, lines, panels and pictures from their
// definitions.
#include "widgets/controls.h"

#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/picture.h"
#include "widgets/text_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

namespace Common {

namespace {

// Turns control definitions into Qt widgets and files them under their names. buildControls walks
// the definitions in order and passes them to place, which has create make the bare widget, then
// sets name, geometry, font, colours and state and adds it to the Controls registry. Parents are
// looked up in that same registry, so a panel must be defined before the controls it holds. The
// widgets belong to their Qt parents; the registry just keeps pointers.
Qt::Alignment horizontal(Align align) {
    switch (align) {
    case Align::Centre:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QWidget* create(const ControlDef& d, const QString& caption, QWidget* parent) {
    switch (d.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(caption, parent);
        label->setWordWrap(true);
        // QLabel would otherwise guess the format, and a caption that looks like HTML would lose
        // its tags.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(horizontal(d.align) | Qt::AlignTop);
        if (d.border == Border::Single) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return label;
    }
    case ControlKind::Button:
        return new QPushButton(caption, parent);
    case ControlKind::PictureButton: {
        auto* button = new QPushButton(caption, parent);
        button->setIcon(sharedIcon(d.picture));
        const int height = twipsToPixels(d.rect.height);
        // Whole-number arithmetic, left to right: a button 495 twips high is 33 pixels, so its
        // icon is 33 * 8 / 5 - 8 = 44 wide and 25 high.
        button->setIconSize(QSize(height * 8 / 5 - 8, height - 8));
        return button;
    }
    case ControlKind::TextBox:
    case ControlKind::LogBox: {
        auto* box = new TextBox(parent);
        box->setPlainText(caption);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollBarPolicy(d.kind == ControlKind::LogBox ? Qt::ScrollBarAlwaysOn
                                                                      : Qt::ScrollBarAlwaysOff);
        box->setReadOnly(d.locked);
        // A log only grows during a run: no edit history to keep.
        if (d.kind == ControlKind::LogBox) box->document()->setUndoRedoEnabled(false);
        if (d.borderless) box->setFrameShape(QFrame::NoFrame);
        if (d.align != Align::Left) box->setLineAlignment(horizontal(d.align));
        return box;
    }
    case ControlKind::GapBox: {
        auto* box = new GapBox(parent);
        box->setText(caption);
        box->setAlignment(horizontal(d.align) | Qt::AlignVCenter);
        box->setReadOnly(d.locked);
        box->setFrame(!d.borderless);
        return box;
    }
    case ControlKind::ComboBox:
        return new QComboBox(parent);
    case ControlKind::Line: {
        auto* line = new QWidget(parent);
        QPalette p = line->palette();
        // The line is a filled background in the text colour. place must not reset the Window role
        // afterwards, or the line would blend into its window; isSeeThrough therefore includes
        // Line.
        p.setColor(QPalette::Window, p.color(QPalette::WindowText));
        line->setPalette(p);
        line->setAutoFillBackground(true);
        return line;
    }
    case ControlKind::Panel: {
        auto* panel = new QLabel(caption, parent);
        panel->setAlignment(Qt::AlignCenter);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(2);
        return panel;
    }
    case ControlKind::Picture: {
        auto* picture = new Picture(d.picture, parent);
        picture->setFramed(d.border == Border::Single);
        return picture;
    }
    }
    return nullptr;
}

// The substitute fonts run a little wider than the originals: a caption that would not fit
// its frame gets a slightly smaller size instead of being cut off.
// Each caption is measured once for the run.
void fitCaption(QLabel* label) {
    // A 10 point caption is tried at 10, 9.75 and so on to 8.25; if none fits it gets 8, which is
    // not measured. A font sized in pixels reports -1 points, so the loop ends at once and the
    // font stays.
    constexpr double SmallestScale = 0.8;
    constexpr double Step = 0.25;
    const QFont original = label->font();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect room = label->contentsRect();
    static QHash<QString, double> fitted;
    // The key holds whatever the result depends on: font, room, flags and text. The text is
    // appended after the last arg(), so a "%1" in a caption is not taken for a placeholder.
    const QString key = QStringLiteral("%1|%2|%3|%4|")
                            .arg(original.key())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(flags) +
                        label->text();
    auto it = fitted.find(key);
    if (it == fitted.end()) {
        QFont font = original;
        while (font.pointSizeF() - Step >= original.pointSizeF() * SmallestScale) {
            // Wrapped text usually overflows in height; the width test catches a single word wider
            // than the room.
            const QRect needed = QFontMetrics(font).boundingRect(room, flags, label->text());
            if (needed.height() <= room.height() && needed.width() <= room.width()) break;
            font.setPointSizeF(font.pointSizeF() - Step);
        }
        it = fitted.insert(key, font.pointSizeF());
    }
    if (*it != original.pointSizeF()) {
        QFont font = original;
        font.setPointSizeF(*it);
        label->setFont(font);
    }
}

// Labels, panels, lines and pictures show their container's background; the other kinds
// keep the program's own, whatever colour their window has.
bool isSeeThrough(ControlKind kind) {
    return kind == ControlKind::Label || kind == ControlKind::Panel || kind == ControlKind::Line ||
           kind == ControlKind::Picture;
}

// A widget takes palette roles from its parent until it sets them itself. Setting Window here
// stops the colour of the container from reaching it.
void keepOwnWindowRole(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    w->setPalette(p);
}

void place(const ControlDef& d, const QString& name, const QString& caption, const TwipRect& rect,
           QWidget* parent, Controls& controls) {
    QWidget* w = create(d, caption, parent);
    // Must come before controls.add, which files the widget under its object name.
    w->setObjectName(name);
    w->setGeometry(rect.toPixels());
    w->setFont(d.font.toFont());
    // Geometry and font have to be set by now, because fitCaption measures the text in this font
    // against the label's contents. Panels are QLabels too and are fitted the same way.
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
        fitCaption(label);
    if (!isSeeThrough(d.kind)) keepOwnWindowRole(w);
    // A label marked transparent ignores later colours, so one that is coloured afterwards by its
    // window needs `opaque` to escape the mark.
    if (d.kind == ControlKind::Label && !d.back && !d.opaque) setTransparent(w);
    // Tests whether a colour was given, not its value: 0 is a colour like the others.
    if (d.back) setBackColour(w, bgrColour(*d.back));
    if (d.fore) setForeColour(w, bgrColour(*d.fore));
    w->setEnabled(d.enabled);
    // An explicit hide keeps the control hidden when its window is shown; the others appear
    // together with their parent.
    if (!d.visible) w->hide();
    controls.add(w);
}

} // namespace

QString arrayName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// Reached from get() both for an unknown name and for a control of another class, since the cast
// gives null in either case. Because qFatal does not return, callers of get() need no null check.
void Controls::missing(const QString& name) const {
    qFatal("window %s has no control %s of the kind asked for", qPrintable(window_),
           qPrintable(name));
}

void buildControls(QWidget* client, std::span<const ControlDef> defs, Controls& controls) {
    for (const ControlDef& d : defs) {
        QWidget* parent = d.parent ? controls.get(QString::fromLatin1(d.parent)) : client;
        if (d.elements.empty()) {
            place(d, QString::fromLatin1(d.name), d.caption, d.rect, parent, controls);
            continue;
        }
        // For a control array the definition's own caption and rectangle are unused. "Text1" with
        // elements 0 and 1 is filed as "Text1_0" and "Text1_1", and not as "Text1" itself.
        for (const ArrayElement& e : d.elements)
            place(d, arrayName(d.name, e.index), e.caption, e.rect, parent, controls);
    }
}

// Links neighbours pairwise from the front: A, B, C gives A to B, then B to C. Qt needs the pairs
// in this order for the chain to hold. Fewer than two names change nothing, and an unknown name
// stops the program.
void chainTabOrder(const Controls& controls, const QStringList& names) {
    QWidget* previous = nullptr;
    for (const QString& name : names) {
        QWidget* w = controls.get(name);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace Common

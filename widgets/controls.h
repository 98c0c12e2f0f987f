// SPDX-License-Identifier: GPL-3.0-or-later
// Controls described as the window definitions describe them (name, kind, caption,
// rectangle in twips, font, colours) and the one helper that creates and places them.
#pragma once

#include "widgets/fonts.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Common {

inline constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) {
    return (twips + TwipsPerPixel / 2) / TwipsPerPixel;
}

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    QRect toPixels() const {
        return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                twipsToPixels(height)};
    }
};

enum class ControlKind {
    Label,         // caption, transparent unless it has a back colour
    Button,        // push button with an access key
    TextBox,       // multi-line text box
    LogBox,        // multi-line text box with a vertical scroll bar
    GapBox,        // single-line text box
    ComboBox,      // drop-down list
    Line,          // a straight line as thick as the narrow side of its rectangle
    Panel,         // framed, raised caption that may hold other controls
    Picture,       // picture stretched to its frame
    PictureButton, // push button with a picture and a caption
};

enum class Align { Left, Centre, Right };

enum class Border { None, Single };

// One element of a control array: `name_index` at its own place, with its own text.
struct ArrayElement {
    int index;
    TwipRect rect;
    QString caption = {};
};

struct ControlDef {
    const char* name = nullptr;
    ControlKind kind = ControlKind::Label;
    QString caption = {};
    TwipRect rect = {};
    FontDef font = {};
    std::optional<std::uint32_t> back = {}; // &HBBGGRR; none: transparent or the kind's own
    std::optional<std::uint32_t> fore = {};
    bool visible = true;
    bool enabled = true;
    Align align = Align::Left;
    Border border = Border::None;            // labels and pictures; text boxes are framed unless
    bool borderless = false;                 // they are borderless
    bool locked = false;                     // text boxes: read-only
    bool opaque = false;                     // a label whose colours come later, from the window
    QString picture = {};                    // resource path of a picture or picture button
    const char* parent = nullptr;            // the panel that holds the control, if any
    std::vector<ArrayElement> elements = {}; // a control array when not empty
};

// The name of element `index` of control array `name`.
QString arrayName(const char* name, int index);

// The controls of one window, found by their definition names. Asking for a control that
// the window does not have is a programming error and stops the program.
class Controls {
  public:
    explicit Controls(QString window = {}) : window_(std::move(window)) {}

    template <class T = QWidget> T* get(const QString& name) const {
        T* control = qobject_cast<T*>(byName_.value(name));
        if (!control) missing(name);
        return control;
    }
    bool has(const QString& name) const { return byName_.contains(name); }
    void add(QWidget* w) { byName_.insert(w->objectName(), w); }

  private:
    [[noreturn]] void missing(const QString& name) const;

    QString window_;
    QHash<QString, QWidget*> byName_;
};

// Creates every control of `defs` inside `client`, in order, and adds them to `controls`.
void buildControls(QWidget* client, std::span<const ControlDef> defs, Controls& controls);

// Focus chain of the controls named, in this order.
void chainTabOrder(const Controls& controls, const QStringList& names);

} // namespace Common

// Controls described as the window definitions describe them (name, kind, caption,
// rectangle in twips, font, colours) and the one helper that creates and places them.
#pragma once

#include "common/fonts.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>

namespace Common {

inline constexpr double TwipsPerPixel = 15.0;

constexpr int twipsToPixels(int twips) {
    return int(twips / TwipsPerPixel + 0.5);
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
    LogBox,        // multi-line, read-only, vertical scroll bar
    Panel,         // framed, raised caption that may hold other controls
    Picture,       // picture stretched to its frame
    PictureButton, // push button with a picture and a caption
};

enum class Border { None, Single };

struct ControlDef {
    const char* name = nullptr;
    ControlKind kind = ControlKind::Label;
    QString caption = {};
    TwipRect rect = {};
    FontDef font = {};
    std::optional<std::uint32_t> back = {}; // &HBBGGRR; none: transparent or system colour
    std::optional<std::uint32_t> fore = {};
    bool visible = true;
    bool enabled = true;
    bool centred = false;
    Border border = Border::None;
    QString picture = {};         // resource path of a picture or picture button
    const char* parent = nullptr; // the panel that holds the control, if any
};

// The controls of one window, found by their definition names.
class Controls {
  public:
    template <class T = QWidget> T* get(const QString& name) const {
        return qobject_cast<T*>(byName_.value(name));
    }
    void add(QWidget* w) { byName_.insert(w->objectName(), w); }

  private:
    QHash<QString, QWidget*> byName_;
};

// Creates every control of `defs` inside `client`, in order, and returns them by name.
Controls buildControls(QWidget* client, std::span<const ControlDef> defs);

// Focus chain of the controls named, in this order.
void chainTabOrder(const Controls& controls, std::initializer_list<const char*> names);

} // namespace Common

// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers that every window uses: centring, staying on top, styling a control by the
// first letter of its name, and locking a gap in the colours of its grammatical role.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QWidget;

namespace Common {

// Left/top that centre a window of this size on a screen of that size (may be negative).
QPoint centredPosition(const QSize& screen, const QSize& window);

void CenterForm(QWidget* window);
// Centres again a window that CenterForm placed before it was shown, now that its frame
// is known; the window calls it when it is shown.
void centreIfAsked(QWidget* window);

// Runs `action` once the shown window's first frame has been drawn (not at all if the
// window goes first): for what the first frame need not wait for.
void afterFirstFrame(QWidget* window, std::function<void()> action);

// Puts the window above (or no longer above) other windows and activates it.
void setTopmost(QWidget* window, bool topmost);

// The On Top menu item: its check mark is the only record of the state.
void ToggleOnTop(QWidget* window, QAction* onTopItem);

// Text by the control's name ("L", "F", "C" caption; "T" text), then back, then fore
// colour, except for "C" controls, whose colours stay.
void StyleControl(QWidget* control, const QString& text, const QColor& back, const QColor& fore);

// Switches a gap to locked (`lock`) or editable, with the colours of its kind ("a", "al",
// "t", "h"); another kind leaves the background as it is. The run says which way, not the
// field's read-only flag.
void ToggleGapLock(QWidget* field, const QString& kind, bool lock);

// The least contrast of the text on a done gap when the learner asks for readable ones.
inline constexpr double ReadableContrast = 4.5;

// How a gap looks: its background and its text.
struct GapLook {
    QColor back;
    QColor fore;
};

// The designed look of an open gap of `kind`; none for a kind other than the four.
std::optional<GapLook> openGapLook(const QString& kind);
// The look of a done gap of `kind`: as designed, white on the kind's locked colour; with
// `readable`, dark text on that colour, lightened (same hue) where the text needs it.
std::optional<GapLook> doneGapLook(const QString& kind, bool readable);
// Gives a locked gap the done look of its kind; another kind leaves the gap as it is.
void styleDoneGap(QWidget* field, const QString& kind, bool readable);

// `back` lightened, keeping its hue, just enough for `text` on it to reach `ratio`
// (`back` itself where it does already; white where no lightness does).
QColor lightenedFor(const QColor& back, const QColor& text, double ratio);

inline constexpr double UnlockedGapPoints = 12;

} // namespace Common

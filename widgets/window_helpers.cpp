// SPDX-License-Identifier: GPL-3.0-or-later
// Implementation of the shared window and control helpers.
#include "widgets/window_helpers.h"

#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace Common {

namespace {
constexpr const char* CentreWhenShownProperty = "lurdoCentreWhenShown";
constexpr int MaxLightness = 255; // QColor's HSL lightness runs from 0 to this
} // namespace

QPoint centredPosition(const QSize& screen, const QSize& window) {
    // Halves go to the window system, which works in whole pixels.
    return {int(std::floor((screen.width() - window.width()) / 2.0)),
            int(std::floor((screen.height() - window.height()) / 2.0))};
}

namespace {
// Waits on the native window for its first exposure; the frame is drawn while that is
// handled, so the action runs at the event loop's next turn.
class FirstFrameWatch : public QObject {
  public:
    FirstFrameWatch(QWidget* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, window_, std::move(action_));
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
    std::function<void()> action_;
};
} // namespace

void afterFirstFrame(QWidget* window, std::function<void()> action) {
    QWindow* handle = window->windowHandle();
    if (!handle || handle->isExposed()) {
        QTimer::singleShot(0, window, std::move(action));
        return;
    }
    handle->installEventFilter(new FirstFrameWatch(window, std::move(action)));
}

void CenterForm(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // A window's fixed size comes from its layout, which is applied lazily: apply it now.
    if (QLayout* layout = window->layout()) layout->activate();
    // The outer size: the frame is known once the window has been shown.
    const QSize outer = window->isVisible() ? window->frameGeometry().size() : window->size();
    window->move(centredPosition(screen->geometry().size(), outer) + screen->geometry().topLeft());
    // Before the first show the frame is unknown: centre again once it is.
    if (!window->isVisible()) window->setProperty(CentreWhenShownProperty, true);
}

void centreIfAsked(QWidget* window) {
    if (!window->property(CentreWhenShownProperty).toBool()) return;
    window->setProperty(CentreWhenShownProperty, false);
    CenterForm(window);
}

void setTopmost(QWidget* window, bool topmost) {
    const bool wasVisible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // Changing a window flag hides a visible window; bring it back as it was.
    if (wasVisible) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void ToggleOnTop(QWidget* window, QAction* onTopItem) {
    const bool makeTopmost = !onTopItem->isChecked();
    setTopmost(window, makeTopmost);
    onTopItem->setChecked(makeTopmost);
}

void StyleControl(QWidget* control, const QString& text, const QColor& back, const QColor& fore) {
    const QString name = control->objectName();
    const QChar first = name.isEmpty() ? QChar() : name.front();
    if (first == u'L' || first == u'F' || first == u'C' || first == u'T')
        setControlText(control, text);
    if (first == u'C') return;
    setBackColour(control, back);
    setForeColour(control, fore);
}

namespace {
struct KindColours {
    const char* kind;
    const QColor* open;
    const QColor* locked;
};
const KindColours GapKindColours[] = {
    {"a", &OpenSubjectColour, &LockedSubjectColour},
    {"al", &OpenPredicateColour, &LockedPredicateColour},
    {"t", &OpenObjectColour, &LockedObjectColour},
    {"h", &OpenAdverbialColour, &LockedAdverbialColour},
};
const KindColours* coloursOf(const QString& kind) {
    for (const KindColours& k : GapKindColours)
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}
} // namespace

std::optional<GapLook> openGapLook(const QString& kind) {
    const KindColours* k = coloursOf(kind);
    if (!k) return std::nullopt;
    return GapLook{*k->open, bgrColour(Black)};
}

std::optional<GapLook> doneGapLook(const QString& kind, bool readable) {
    const KindColours* k = coloursOf(kind);
    if (!k) return std::nullopt;
    if (!readable) return GapLook{*k->locked, bgrColour(White)};
    const QColor text = bgrColour(Black);
    return GapLook{lightenedFor(*k->locked, text, ReadableContrast), text};
}

void styleDoneGap(QWidget* field, const QString& kind, bool readable) {
    const std::optional<GapLook> look = doneGapLook(kind, readable);
    if (!look) return;
    setForeColour(field, look->fore);
    setBackColour(field, look->back);
}

QColor lightenedFor(const QColor& back, const QColor& text, double ratio) {
    if (contrastRatio(back, text) >= ratio) return back;
    const QColor hsl = back.toHsl();
    // One step of lightness at a time: the first that reaches the ratio is just enough.
    for (int lightness = hsl.lightness() + 1; lightness <= MaxLightness; ++lightness) {
        const QColor lighter = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
        if (contrastRatio(lighter, text) >= ratio) return lighter;
    }
    return bgrColour(White);
}

void ToggleGapLock(QWidget* field, const QString& kind, bool lock) {
    const bool unlock = !lock;
    setForeColour(field, bgrColour(unlock ? Black : White));
    setLocked(field, !unlock);
    if (unlock) {
        QFont font = field->font();
        font.setPointSizeF(UnlockedGapPoints);
        field->setFont(font);
    }
    if (const KindColours* k = coloursOf(kind))
        setBackColour(field, unlock ? *k->open : *k->locked);
}

} // namespace Common

// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window at start-up, which doubles as the About window later on.
#pragma once

#include "widgets/form.h"

class QTimer;

class Sobre : public Common::FormWindow {
    Q_OBJECT
  public:
    struct Fields {
        int AboutSeen = 0; // 1 once the splash has given way: later openings are About
    };

    Sobre(Common::WindowRegistry& registry, const QString& name, Fields&);

    void onLoad() override;
    void onUnload() override;
    void prepareEntry(const Common::Entry& entry) override;

    // Switches an open window to About mode: no timer to the main menu, normal pointer,
    // OK button shown.
    void enterAboutMode();

    // The text of the information message.
    static QString informationText();

    static constexpr int SplashMs = 800;
    static constexpr int FrameMs = 700;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void timer1Tick();
    void timer2Tick();
    void image2Click();

    QTimer* timer1_;
    QTimer* timer2_;
    Fields& fields_;
    int frame_ = 0; // the animation frame on show, 0 to 2
};

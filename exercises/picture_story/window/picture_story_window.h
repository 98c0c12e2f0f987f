// SPDX-License-Identifier: GPL-3.0-or-later
// The picture-story window: exercise 3, a story of 23 gaps told for the chosen person,
// with the scene of the current gap between its neighbours and two arrows that page
// through the ten story pictures.
#pragma once

#include "exercises/gap_text/window/gap_text_window.h"

class Ex07d3 : public GapTextWindow {
    Q_OBJECT
  public:
    struct Fields : GapText::Run {
        using GapText::Run::Run;
        int ShownPicture = 0;
        int ArrowPosition = 0; // kept from one opening to the next
    };

    Ex07d3(Common::WindowRegistry& registry, const QString& name, Fields& fields);

    const Fields& fields() const { return fields_; }

  protected:
    void onGapFocus(int index) override;

  private:
    void ShowScene();
    void LeftArrow();
    void RightArrow();
    QString storyPicture(int scene) const;

    Fields& fields_;
};

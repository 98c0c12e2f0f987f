// SPDX-License-Identifier: GPL-3.0-or-later
// The paragraph window: exercise 6, a paragraph of 22 gaps told for the chosen person. It
// runs as the picture-story window does, without pictures; its current gap is its run's.
#pragma once

#include "exercises/gap_text/window/gap_text_window.h"

class Ex07d6 : public GapTextWindow {
    Q_OBJECT
  public:
    using Fields = GapText::Run;

    Ex07d6(Common::WindowRegistry& registry, const QString& name, Fields& fields);

    const Fields& fields() const { return run(); }
};

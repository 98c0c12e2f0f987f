// SPDX-License-Identifier: GPL-3.0-or-later
// The background window: maximised, grey, no controls, behind every other window.
#pragma once

#include "widgets/form.h"

class Hatter : public Common::FormWindow {
    Q_OBJECT
  public:
    struct Fields {};

    Hatter(Common::WindowRegistry& registry, const QString& name, Fields&);
    void present() override { showMaximized(); }
};

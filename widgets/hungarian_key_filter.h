// SPDX-License-Identifier: GPL-3.0-or-later
// Applies the Hungarian key mapping to an answer field: typed keys and text committed
// by an input method alike. Installed only on answer fields.
#pragma once

#include <QObject>

class QWidget;

namespace Common {

class HungarianKeyFilter : public QObject {
    Q_OBJECT
  public:
    explicit HungarianKeyFilter(QObject* parent = nullptr) : QObject(parent) {}

    // Maps the keys of `field` from now on; the filter is owned by the field.
    static void attachTo(QWidget* field);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Common

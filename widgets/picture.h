// SPDX-License-Identifier: GPL-3.0-or-later
// An image box: shows one picture stretched to its frame, remembers which picture it
// shows (pictures are compared by identity), and reports clicks.
#pragma once

#include <QIcon>
#include <QWidget>

namespace Common {

class Picture : public QWidget {
    Q_OBJECT
  public:
    explicit Picture(const QString& picture, QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& picture);
    // A thin single border around the picture.
    void setFramed(bool framed);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString picture_;
    bool framed_ = false;
};

// The icon of a picture, made once per picture for the whole run.
QIcon sharedIcon(const QString& picture);

} // namespace Common

// An image box: shows one picture stretched to its frame, remembers which picture it
// shows (pictures are compared by identity), and reports clicks.
#pragma once

#include <QWidget>

namespace Common {

class Picture : public QWidget {
    Q_OBJECT
  public:
    explicit Picture(const QString& picture, QWidget* parent = nullptr);

    QString picture() const { return picture_; }
    void setPicture(const QString& picture);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString picture_;
};

} // namespace Common

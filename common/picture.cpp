// Renders SVG (or any other picture Qt reads) scaled to the whole control.
#include "common/picture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace Common {

// Keeps only the picture's path and reads the picture anew at each paint, so setPicture just
// stores the path and asks for a repaint.
Picture::Picture(const QString& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void Picture::setPicture(const QString& picture) {
    picture_ = picture;
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    if (picture_.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture_.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(picture_);
        // Lets the drawing fill a frame of other proportions, as the pixmap branch does.
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        renderer.render(&painter, rect());
    } else {
        painter.drawPixmap(rect(), QPixmap(picture_));
    }
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the frame before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace Common

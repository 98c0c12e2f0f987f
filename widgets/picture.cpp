// SPDX-License-Identifier: GPL-3.0-or-later
// Renders SVG (or any other picture Qt reads) scaled to the whole control. Each picture
// is parsed once and kept for the run.
#include "widgets/picture.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>

namespace Common {

namespace {
QSvgRenderer& sharedRenderer(const QString& picture) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto& renderer = renderers[picture];
    if (!renderer) {
        renderer = std::make_shared<QSvgRenderer>(picture);
        renderer->setAspectRatioMode(Qt::IgnoreAspectRatio);
    }
    return *renderer;
}
} // namespace

Picture::Picture(const QString& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void Picture::setPicture(const QString& picture) {
    picture_ = picture;
    update();
}

void Picture::setFramed(bool framed) {
    framed_ = framed;
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isEmpty()) {
        painter.setRenderHint(QPainter::Antialiasing);
        if (picture_.endsWith(QLatin1String(".svg")))
            sharedRenderer(picture_).render(&painter, rect());
        else
            painter.drawPixmap(rect(), QPixmap(picture_));
    }
    if (framed_) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QIcon sharedIcon(const QString& picture) {
    static QHash<QString, QIcon> icons;
    auto it = icons.find(picture);
    if (it == icons.end()) it = icons.insert(picture, QIcon(picture));
    return *it;
}

} // namespace Common

// SPDX-License-Identifier: GPL-3.0-or-later
// Renders SVG (or any other picture Qt reads) scaled to the whole control. Each picture
// is parsed once and kept for the run; where the build rendered it at the size drawn, its
// pixels are taken as they are, with no SVG to parse.
#include "widgets/picture.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResource>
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
// The pixels that the build rendered of `picture` at `size` square device pixels
// (":/pictures/x.svg" at 33: ":/pictures/x.33.argb"), or a null image.
const QImage& prerendered(const QString& picture, int size) {
    static QHash<QString, QImage> images;
    QString raw = picture;
    raw.replace(raw.size() - 4, 4, QStringLiteral(".%1.argb").arg(size));
    auto it = images.find(raw);
    if (it == images.end()) {
        QImage image;
        const QResource resource(raw);
        if (resource.isValid() && resource.uncompressedSize() == qint64(size) * size * 4) {
            const QByteArray pixels = resource.uncompressedData();
            image = QImage(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                           QImage::Format_ARGB32_Premultiplied)
                        .copy();
        }
        it = images.insert(raw, image);
    }
    return *it;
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
        const qreal scale = devicePixelRatioF();
        const int size = qRound(width() * scale);
        const bool square = width() == height();
        if (!picture_.endsWith(QLatin1String(".svg")))
            painter.drawPixmap(rect(), QPixmap(picture_));
        else if (const QImage& pixels = square ? prerendered(picture_, size) : QImage();
                 !pixels.isNull())
            painter.drawImage(rect(), pixels);
        else
            sharedRenderer(picture_).render(&painter, rect());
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

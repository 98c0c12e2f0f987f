// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: renders an SVG picture to a square image of the given size, stretched as the
// program's pictures are: raw pixels for the window icon and the splash's pictures (taken
// as they are at start-up, where the SVG would be parsed and drawn, or a PNG looked up
// among the image plugins), PNG for the icon theme's fixed-size folders.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fputs("usage: lurdo_render_icon SVG SIZE PNG|ARGB\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    svg.setAspectRatioMode(Qt::IgnoreAspectRatio);
    const int size = QString::fromLatin1(argv[2]).toInt();
    if (!svg.isValid() || size <= 0) return 1;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[3]);
    if (!out.endsWith(QLatin1String(".argb"))) return image.save(out) ? 0 : 1;
    // Raw premultiplied pixels, which the program takes as they are, with no decoder.
    QFile raw(out);
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    return raw.open(QIODevice::WriteOnly) &&
                   raw.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes
               ? 0
               : 1;
}

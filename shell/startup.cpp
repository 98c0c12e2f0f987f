// SPDX-License-Identifier: GPL-3.0-or-later
// Which windows exist and how the run begins.
#include "shell/startup.h"

#include "core/options_file.h"
#include "exercises/lesson/lesson.h"
#include "exercises/paragraph/window/paragraph_window.h"
#include "exercises/picture_story/window/picture_story_window.h"
#include "exercises/sentence_list/window/sentence_list_window.h"
#include "exercises/single_gap/window/single_gap_window.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/sobre.h"
#include "widgets/fonts.h"
#include "widgets/palette_sharing_style.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QStyle>
#include <QStyleFactory>

void applyApplicationLook() {
    Common::installFontSubstitutions();
    // The windows' colours are part of their design: the program brings its own light
    // palette (black text on the design's colours) whatever the desktop's theme.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        auto* style = new Common::PaletteSharingStyle(fusion);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    // Rendered at build time at every size window managers take, as raw pixels: the first
    // window need not wait for the SVG to be drawn four times, nor for a search of the
    // image plugins.
    QIcon icon;
    for (const int size : {16, 32, 64, 128}) {
        const QByteArray pixels =
            QResource(QStringLiteral(":/pictures/icon-%1.argb").arg(size)).uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4)
            qFatal("the window icon of %d pixels is missing from the program", size);
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), size, size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    QApplication::setWindowIcon(icon);
}

void defineWindows(Common::WindowRegistry& registry, const Lesson& lesson) {
    registry.define<Sobre>(Windows::Sobre);
    registry.define<Hatter>(Windows::Hatter);
    registry.define<Alap>(Windows::Alap);
    registry.define<Ex07d1>(Windows::Ex07d1, lesson.singleGap);
    registry.define<Ex07d4>(Windows::Ex07d4, lesson.sentences);
    registry.define<Ex07d3>(Windows::Ex07d3, lesson.story);
    registry.define<Ex07d6>(Windows::Ex07d6, lesson.paragraph);
    registry.meanings = &lesson.meanings;
}

void startRun(Common::WindowRegistry& registry) {
    registry.show(Windows::Sobre);
}

void keepLearnerOptions(Common::WindowRegistry& registry, Common::OptionsFile& file,
                        bool noHistory) {
    registry.options = file.load();
    if (noHistory) registry.options.rememberPractice = false;
    registry.setOptionsKeeper(
        [&file](const Common::LearnerOption& option, bool on) { file.keep(option, on); });
}

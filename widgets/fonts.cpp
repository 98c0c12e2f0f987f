// SPDX-License-Identifier: GPL-3.0-or-later
// Substitutes for the fonts that Linux desktops lack; all of them carry ő and ű.
#include "widgets/fonts.h"

#include <QHash>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace Common {

FontConfigurationLoading::FontConfigurationLoading() : thread_([] { FcInit(); }) {}

void FontConfigurationLoading::wait() {
    if (thread_.joinable()) thread_.join();
}

void installFontSubstitutions() {
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    const QStringList serif{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Serif"), serif);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), serif);
}

QFont FontDef::toFont() const {
    // Each font of the definitions is made once for the run; Qt keeps the glyphs of the
    // fonts it has loaded while the windows that show them come and go.
    static QHash<QString, QFont> fonts;
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(QLatin1String(family))
                            .arg(points)
                            .arg(int(bold))
                            .arg(int(italic));
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        QFont font{QString::fromLatin1(family)};
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        it = fonts.insert(key, font);
    }
    return *it;
}

} // namespace Common

// Which windows exist and how the run begins.
#include "shell/startup.h"

#include "common/fonts.h"
#include "common/window_names.h"
#include "common/window_registry.h"
#include "exercises/single_gap/ex07d1.h"
#include "shell/alap.h"
#include "shell/hatter.h"
#include "shell/sobre.h"

#include <QApplication>
#include <QIcon>

void applyApplicationLook() {
    Common::installFontSubstitutions();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
}

void defineWindows(Common::WindowRegistry& registry) {
    registry.define<Sobre>(Windows::Sobre);
    registry.define<Hatter>(Windows::Hatter);
    registry.define<Alap>(Windows::Alap);
    registry.define<Ex07d1>(Windows::Ex07d1);
}

void startRun(Common::WindowRegistry& registry) {
    registry.show(Windows::Sobre);
}

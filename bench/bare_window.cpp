// SPDX-License-Identifier: GPL-3.0-or-later
// The reference of the start-up benchmark: the least a Qt Widgets program does to show a
// window, built with the same compiler and flags as the program.
#include "widgets/startup_probe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Common::StartupProbe::installIfAsked();
    QLabel label(QStringLiteral("Lurdo!"));
    label.show();
    return QApplication::exec();
}

// Lurdo!: drills for lesson 7 of a course of Hungarian for foreigners.
#include "common/feedback.h"
#include "common/random_source.h"
#include "common/window_registry.h"
#include "shell/startup.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* NoDisplay =
    "lurdo: no display found: start it from a graphical desktop session, or set DISPLAY "
    "(for example DISPLAY=:0) to a running X server.\n";

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Messages of the platform start are held back: if it fails, one plain line says why.
bool platformStarting = true;
QStringList heldMessages;

// Qt ends with an abort when no platform plugin can start; say it plainly and exit instead.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        if (platformStarting && message.contains(QLatin1String("platform plugin")))
            std::fputs(NoDisplay, stderr);
        else
            std::fprintf(stderr, "lurdo: %s\n", qPrintable(message));
        std::_Exit(EXIT_FAILURE);
    }
    if (platformStarting)
        heldMessages << message;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs(NoDisplay, stderr);
        return EXIT_FAILURE;
    }
    qInstallMessageHandler(messageHandler);

    QApplication app(argc, argv);
    platformStarting = false;
    for (const QString& message : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    QApplication::setApplicationName(QStringLiteral("Lurdo!"));
    QApplication::setDesktopFileName(QStringLiteral("lurdo"));
    applyApplicationLook();

    Common::MessageBoxFeedback feedback;
    Common::ClockSeededRandom random;
    Common::WindowRegistry registry(feedback, random);
    defineWindows(registry);
    startRun(registry);
    return QApplication::exec();
}

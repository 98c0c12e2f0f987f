// SPDX-License-Identifier: GPL-3.0-or-later
// Lurdo!: drills for lesson 7 of a course of Hungarian for foreigners.
#include "core/random_source.h"
#include "exercises/lesson/lesson.h"
#include "grammar/annotations.h"
#include "practice/history_store.h"
#include "practice/store_log.h"
#include "shell/build_settings.h"
#include "shell/program_feedback.h"
#include "shell/startup.h"
#include "widgets/fonts.h"
#include "widgets/globals.h"
#include "widgets/startup_probe.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <cstdlib>

namespace {

// The toolkit's own options, which QApplication takes: with a value, and without.
constexpr const char* ToolkitOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "display", "geometry", "style", "stylesheet", "session",
    "name", "title", "visual", "qmljsdebugger"};
constexpr const char* ToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

constexpr int UsageError = 2;

// Answers --help and --version, which need no display, and refuses what the program does
// not know before any window opens; the exit status when the program ends here.
std::optional<int> answeredFromTheCommandLine(int argc, char* argv[], bool& noHistory) {
    if (argc < 2) return std::nullopt;
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lurdo"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildSettings::Version));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Drills for learners of Hungarian as a foreign language (lesson 7)."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption history(
        QStringLiteral("no-history"),
        QStringLiteral("Neither read nor keep the learner's practice in this session."));
    parser.addOption(history);
    for (const char* name : ToolkitOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : ToolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    const auto refuse = [&parser](const QString& line) {
        std::fprintf(stderr, "lurdo: %s\n%s", qPrintable(line), qPrintable(parser.helpText()));
        return UsageError;
    };
    if (!parser.parse(QCoreApplication::arguments())) return refuse(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(version)) {
        std::printf("lurdo %s\n", BuildSettings::Version);
        return EXIT_SUCCESS;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst()));
    noHistory = parser.isSet(history);
    return std::nullopt;
}

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

constexpr const char* NoDisplay =
    "lurdo: no display found: start it from a graphical desktop session, or set DISPLAY "
    "(for example DISPLAY=:0) to a running X server.\n";

// Messages of the platform start are held back: if it fails, one plain line says why.
bool platformStarting = true;
QStringList heldMessages;

void explainPlatformFailure() {
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        std::fprintf(stderr,
                     "lurdo: the display \"%s\" could not be opened: is an X server running "
                     "there, and may this user connect to it?\n",
                     display.constData());
    else
        std::fputs(NoDisplay, stderr);
}

// Qt ends with an abort when no platform plugin can start; say it plainly and exit instead.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        if (platformStarting && message.contains(QLatin1String("platform plugin")))
            explainPlatformFailure();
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
    bool noHistory = false;
    if (const std::optional<int> status = answeredFromTheCommandLine(argc, argv, noHistory))
        return *status;
    if (!hasDisplay()) {
        std::fputs(NoDisplay, stderr);
        return EXIT_FAILURE;
    }
    qInstallMessageHandler(messageHandler);

    // The font configuration loads while the application connects to the display.
    Common::FontConfigurationLoading fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.wait();
    platformStarting = false;
    Common::StartupProbe::installIfAsked();
    for (const QString& message : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    QApplication::setApplicationName(QStringLiteral("Lurdo!"));
    QApplication::setApplicationVersion(QString::fromUtf8(BuildSettings::Version));
    QApplication::setDesktopFileName(QStringLiteral("lurdo"));
    // The run ends when its last window unloads, whichever way it closes.
    QApplication::setQuitOnLastWindowClosed(false);

    Lesson lesson;
    try {
        lesson = loadLesson();
    } catch (const Content::ContentError& error) {
        std::fprintf(stderr, "lurdo: the built-in lesson content is damaged: %s\n", error.what());
        return EXIT_FAILURE;
    }
    applyApplicationLook();

    ProgramFeedback feedback;
    Common::ClockSeededRandom random;
    Common::WindowRegistry registry(feedback, random);
    Practice::StoreLog practice(Practice::HistoryStore::defaultPath(), !noHistory);
    QObject::connect(&practice, &Practice::StoreLog::noticesWaiting, &practice, [&] {
        for (const QString& notice : practice.takeNotices())
            registry.tellLearner(notice);
    });
    registry.practice = &practice;
    registry.options.rememberPractice = !noHistory;
    defineWindows(registry, lesson);
    startRun(registry);
    // The grammar of the answers and the learner's history are needed first when an
    // exercise window opens, long after the splash: they are read once it has been drawn.
    Grammar::Annotations grammar;
    Common::afterFirstFrame(registry.loaded(Windows::Sobre), [&] {
        try {
            grammar = Grammar::loadAnnotations();
            registry.grammar = &grammar;
        } catch (const Content::ContentError& error) {
            std::fprintf(stderr, "lurdo: the built-in lesson content is damaged: %s\n",
                         error.what());
            QCoreApplication::exit(EXIT_FAILURE);
            return;
        }
        if (!noHistory) practice.startReading();
    });
    const int status = QApplication::exec();
    registry.grammar = nullptr;
    registry.practice = nullptr;
    // A run that could not be kept yet has one more try; only then is the learner told.
    const QString lost = practice.close();
    if (!lost.isEmpty())
        feedback.showMessage(nullptr, Common::MessageIcon::Information, Common::AppTitle, lost);
    return status;
}

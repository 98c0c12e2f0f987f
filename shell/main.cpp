// SPDX-License-Identifier: GPL-3.0-or-later
// Lurdo!: drills for lesson 7 of a course of Hungarian for foreigners.
#include "core/options_file.h"
#include "core/random_source.h"
#include "exercises/lesson/lesson.h"
#include "grammar/annotations.h"
#include "practice/history_store.h"
#include "practice/store_log.h"
#include "shell/author_tools.h"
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
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// The toolkit's own options, which QApplication takes: with a value, and without.
constexpr const char* ToolkitOptionsWithValue[] = {"platform",
                                                   "platformpluginpath",
                                                   "platformtheme",
                                                   "plugin",
                                                   "qwindowgeometry",
                                                   "qwindowicon",
                                                   "qwindowtitle",
                                                   "display",
                                                   "geometry",
                                                   "style",
                                                   "stylesheet",
                                                   "session",
                                                   "name",
                                                   "title",
                                                   "visual",
                                                   "qmljsdebugger"};
constexpr const char* ToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

constexpr int UsageError = 2;

// The options the program answers or takes, and the toolkit's, hidden from the short help.
void defineOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Drills for learners of Hungarian as a foreign language (lesson 7)."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("no-history"),
        QStringLiteral("Neither read nor keep the learner's practice in this session.")));
    Author::defineOptions(parser);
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
}

// --help-all: Qt lists its own options only from a GUI application, which the offscreen
// platform gives without a display. Qt prints the help and exits.
[[noreturn]] void helpWithToolkitOptions(int argc, char* argv[]) {
    std::vector<char*> arguments(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    arguments.insert(arguments.end(), {platform, offscreen, nullptr});
    int count = argc + 2;
    // What the toolkit says while it starts (no runtime folder, say) is no part of the help.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(count, arguments.data());
    QCoreApplication::setApplicationName(QStringLiteral("lurdo"));
    QCommandLineParser parser;
    defineOptions(parser);
    parser.process(app);
    std::exit(EXIT_SUCCESS);
}

// Answers --help, --help-all and --version, which need no display, and refuses what the
// program does not know before any window opens; the exit status when the program ends here.
std::optional<int> answeredFromTheCommandLine(int argc, char* argv[], bool& noHistory) {
    if (argc < 2) return std::nullopt;
    std::optional<QCoreApplication> probe(std::in_place, argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lurdo"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(BuildSettings::Version));
    QCommandLineParser parser;
    defineOptions(parser);
    const auto refuse = [&parser](const QString& line) {
        std::fprintf(stderr, "lurdo: %s\n%s", qPrintable(line), qPrintable(parser.helpText()));
        return UsageError;
    };
    if (!parser.parse(QCoreApplication::arguments())) return refuse(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        probe.reset();
        helpWithToolkitOptions(argc, argv);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("lurdo %s\n", BuildSettings::Version);
        return EXIT_SUCCESS;
    }
    if (const std::optional<int> status = Author::answer(parser)) return *status;
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.")
                          .arg(parser.positionalArguments().constFirst()));
    noHistory = parser.isSet(QStringLiteral("no-history"));
    return std::nullopt;
}

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// One line for every way in which no display opens: what was tried, and what to do.
void sayNoDisplay() {
    QStringList tried;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            tried << QStringLiteral("\"%1\"").arg(qEnvironmentVariable(variable));
    const QString what = tried.isEmpty() ? QStringLiteral("No display found")
                                         : QStringLiteral("The display %1 could not be opened")
                                               .arg(tried.join(QLatin1String(" or ")));
    std::fprintf(stderr,
                 "lurdo: %s. Start the program from a graphical desktop session, or set "
                 "DISPLAY to a running X server that this user may connect to (for example "
                 "DISPLAY=:0).\n",
                 qPrintable(what));
}

// Messages of the platform start are held back: if it fails, one plain line says why.
bool platformStarting = true;
QStringList heldMessages;

// Qt ends with an abort when no platform plugin can start; say it plainly and exit instead.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        if (platformStarting && message.contains(QLatin1String("platform plugin")))
            sayNoDisplay();
        else
            std::fprintf(stderr, "lurdo: %s\n", qPrintable(message));
        std::_Exit(EXIT_FAILURE);
    }
    if (platformStarting)
        heldMessages << message;
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void sayContentDamaged(const Content::ContentError& error) {
    QString why = QString::fromUtf8(error.what());
    if (!why.endsWith(QLatin1Char('.'))) why += QLatin1Char('.');
    std::fprintf(stderr, "lurdo: The built-in lesson content is damaged: %s\n", qPrintable(why));
}

} // namespace

int main(int argc, char* argv[]) {
    bool noHistory = false;
    if (const std::optional<int> status = answeredFromTheCommandLine(argc, argv, noHistory))
        return *status;
    if (!hasDisplay()) {
        sayNoDisplay();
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
        sayContentDamaged(error);
        return EXIT_FAILURE;
    }
    applyApplicationLook();

    ProgramFeedback feedback;
    Common::ClockSeededRandom random;
    Common::OptionsFile options(Common::OptionsFile::defaultPath());
    Common::WindowRegistry registry(feedback, random);
    keepLearnerOptions(registry, options, noHistory);
    // Switched off, in this session or an earlier one, the practice is neither read nor
    // kept until the learner switches it on.
    const bool practiceKept = registry.options.rememberPractice;
    Practice::StoreLog practice(Practice::HistoryStore::defaultPath(), practiceKept);
    QObject::connect(&practice, &Practice::StoreLog::noticesWaiting, &practice, [&] {
        for (const QString& notice : practice.takeNotices())
            registry.tellLearner(notice);
    });
    registry.practice = &practice;
    defineWindows(registry, lesson);
    startRun(registry);
    // The grammar of the answers and the learner's history are needed first when an
    // exercise window opens, long after the splash: they are read once it has been drawn.
    Grammar::Annotations grammar;
    Grammar::Notes notes;
    Common::afterFirstFrame(registry.loaded(Windows::Sobre), [&] {
        try {
            grammar = Grammar::loadAnnotations();
            registry.grammar = &grammar;
            notes = Grammar::loadNotes();
            registry.notes = &notes;
        } catch (const Content::ContentError& error) {
            sayContentDamaged(error);
            QCoreApplication::exit(EXIT_FAILURE);
            return;
        }
        if (practiceKept) practice.startReading();
        const auto tellOptionNotices = [&] {
            for (const QString& notice : options.takeNotices())
                registry.tellLearner(notice);
        };
        tellOptionNotices();
        QObject::connect(&options, &Common::OptionsFile::noticesWaiting, &options,
                         tellOptionNotices);
    });
    const int status = QApplication::exec();
    registry.grammar = nullptr;
    registry.notes = nullptr;
    registry.practice = nullptr;
    // A run that could not be kept yet has one more try; only then is the learner told.
    const QString lost = practice.close();
    if (!lost.isEmpty())
        feedback.showMessage(nullptr, Common::MessageIcon::Information, Common::AppTitle(), lost);
    return status;
}

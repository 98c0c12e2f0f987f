// SPDX-License-Identifier: GPL-3.0-or-later
// Splash and About window: three-frame animation, the timer to the main menu, the
// information message.
#include "shell/sobre.h"

#include "shell/build_settings.h"
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/globals.h"
#include "widgets/picture.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "widgets/window_registry.h"

#include <QCloseEvent>
#include <QTimer>

#include <iterator>

using namespace Common;

namespace {

// The controls, by the names the window's design gives them.
namespace Control {
// The table below defines controls under these names and control() looks them up again, so both
// sides use the same constant.
constexpr const char* Ok = "Command1";
constexpr const char* Panel = "SSPanel1";
constexpr const char* Animation = "Image1";   // shows the frames in turn
constexpr const char* Information = "Image2"; // opens the information message
} // namespace Control

const QString Frame1 = QStringLiteral(":/pictures/about_frame1.svg");
const QString Frame2 = QStringLiteral(":/pictures/about_frame2.svg");
const QString Frame3 = QStringLiteral(":/pictures/about_frame3.svg");
// In playing order; timer2Tick takes the count from the array. Objects in one file are initialised
// from top to bottom, so the paths must stay above this array and the control table, which copy
// them.
const QString Frames[] = {Frame1, Frame2, Frame3};
const QString InformationPicture = QStringLiteral(":/pictures/information.svg");

constexpr std::uint32_t Grey = 0xC0C0C0;
constexpr FontDef Sans12{"MS Sans Serif", 12, true};

// A control with a parent comes after that parent in the table. The OK button has none: it spans
// 360 to 1215 across and 2760 to 3135 down, inside the area of its sibling, the panel. The
// animation has no picture here, as onLoad sets its first frame.
const ControlDef SobreControls[] = {
    {.name = Control::Ok,
     .kind = ControlKind::Button,
     .caption = QStringLiteral("&OK"),
     .rect = {360, 2760, 855, 375},
     .font = {"MS Sans Serif", 9.75, true},
     .back = Grey,
     .visible = false},
    {.name = Control::Panel,
     .kind = ControlKind::Panel,
     .rect = {120, 120, 5175, 3135},
     .font = Sans12},
    {.name = "SSPanel2",
     .kind = ControlKind::Panel,
     .caption = QStringLiteral("L U R D O !"),
     .rect = {1200, 480, 2655, 495},
     .font = {"Times New Roman", 18, true},
     .parent = Control::Panel},
    {.name = "Label5",
     .kind = ControlKind::Label,
     .caption = QStringLiteral("(Magyar mint idegen nyelv     Hungarian as a foreign language)"),
     .rect = {1080, 960, 3135, 615},
     .font = {"Times New Roman", 12, false},
     .fore = Black,
     .align = Align::Centre,
     .parent = Control::Panel},
    {.name = "Label1",
     .kind = ControlKind::Label,
     .caption = QString::fromUtf8(BuildSettings::TextbookLine),
     .rect = {360, 1680, 3975, 255},
     .font = {"Times New Roman", 9, false, true},
     .parent = Control::Panel},
    {.name = "Label4",
     .kind = ControlKind::Label,
     .caption = QString::fromUtf8(BuildSettings::Credit),
     .rect = {360, 2040, 1455, 615},
     .font = {"Times New Roman", 9, false},
     .fore = Black,
     .parent = Control::Panel},
    {.name = "Label6",
     .kind = ControlKind::Label,
     .caption = QStringLiteral("For more information click here:"),
     .rect = {1920, 2760, 2775, 255},
     .font = {"Times New Roman", 9.75, false, true},
     .fore = Black,
     .parent = Control::Panel},
    {.name = Control::Information,
     .kind = ControlKind::Picture,
     .rect = {4680, 2640, 360, 360},
     .picture = InformationPicture,
     .parent = Control::Panel},
    {.name = Control::Animation,
     .kind = ControlKind::Picture,
     .rect = {4560, 120, 495, 495},
     .parent = Control::Panel},
    {.name = "Image3",
     .kind = ControlKind::Picture,
     .rect = {240, 3000, 615, 495},
     .visible = false,
     .picture = Frame1},
    {.name = "Image4",
     .kind = ControlKind::Picture,
     .rect = {960, 3000, 615, 495},
     .visible = false,
     .picture = Frame2},
    {.name = "Image5",
     .kind = ControlKind::Picture,
     .rect = {1680, 3000, 615, 495},
     .visible = false,
     .picture = Frame3},
};

} // namespace

// Both timers start here, so the splash time counts from construction, not from show(). The fields
// are held by reference and must outlive the window: they carry AboutSeen from one opening to the
// next.
Sobre::Sobre(WindowRegistry& registry, const QString& name, Fields& fields)
    : FormWindow(registry, name), timer1_(new QTimer(this)), timer2_(new QTimer(this)),
      fields_(fields) {
    // No control box: no system menu, close, minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("  About Lurdo!"));
    setClientSize(5445, 3405);
    setFont(Sans12.toFont());
    setClientColour(bgrColour(Grey));

    buildControls(SobreControls);
    // The OK button overlaps the panel; keep it in front.
    control(Control::Ok)->raise();
    // The parameter named registry hides the member function, hence this-> in the lambda.
    connect(control<QPushButton>(Control::Ok), &QPushButton::clicked, this,
            [this] { this->registry().unload(objectName()); });
    connect(control<Picture>(Control::Information), &Picture::clicked, this,
            [this] { image2Click(); });

    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(SplashMs);
    // A single-shot timer is no longer active once it has fired, and closeEvent relies on that to
    // let the window close.
    timer1_->setSingleShot(true);
    connect(timer1_, &QTimer::timeout, this, [this] { timer1Tick(); });
    timer2_->setObjectName(QStringLiteral("Timer2"));
    timer2_->setInterval(FrameMs);
    connect(timer2_, &QTimer::timeout, this, [this] { timer2Tick(); });
    timer1_->start();
    timer2_->start();
}

// AboutSeen chooses the mode: 0 runs the splash, anything else goes straight to About. The first
// frame is set before show() so that the window does not appear with an empty picture.
void Sobre::onLoad() {
    CenterForm(this);
    setTopmost(this, true);
    frame_ = 0;
    control<Picture>(Control::Animation)->setPicture(Frames[frame_]);
    show();
    if (fields_.AboutSeen == 0) {
        // The wait cursor (an animated theme cursor, slow to load) follows the first frame.
        afterFirstFrame(this, [this] {
            // Tested again because this runs later, when onUnload may already have set AboutSeen.
            if (fields_.AboutSeen == 0) setCursor(Qt::WaitCursor);
        });
        control(Control::Ok)->hide();
    } else {
        enterAboutMode();
    }
}

// Stopping timer1_ does two things: it cancels the move to the main menu and makes closeEvent
// accept. The animation timer runs on. Reached from onLoad and from prepareEntry; a second call
// leaves the same state.
void Sobre::enterAboutMode() {
    timer1_->stop();
    setCursor(Qt::ArrowCursor);
    auto* ok = control<QPushButton>(Control::Ok);
    ok->setEnabled(true);
    ok->show();
    setDefaultButton(ok);
}

// Runs for splash and About alike; the next window built on the same Fields reads the value in
// onLoad.
void Sobre::onUnload() {
    fields_.AboutSeen = 1;
}

void Sobre::closeEvent(QCloseEvent* event) {
    // The splash gives way to the main menu by itself; closing it early would end the run.
    if (timer1_->isActive()) {
        // Qt delivers a close event already accepted, so returning without this would let the
        // window close.
        event->ignore();
        return;
    }
    FormWindow::closeEvent(event);
}

// Turns a splash that is still open into the About window; an entry without the about flag leaves
// the mode as it is.
void Sobre::prepareEntry(const Entry& entry) {
    if (entry.about) enterAboutMode();
}

void Sobre::timer1Tick() {
    // While the information message is up the splash stays; it goes on once answered.
    registry().whenNoBox([self = QPointer<Sobre>(this)] {
        // The wait for a box can outlast this window. The QPointer is null once the window is
        // destroyed, and the registry lookup catches one that is unloaded, or replaced under the
        // same name, but not yet deleted.
        if (!self || self->registry().loaded(self->objectName()) != self) return;
        // The main menu opens before the splash unloads, because the run ends when its last window
        // unloads.
        self->registry().show(Windows::Alap);
        self->registry().unload(self->objectName());
    });
}

void Sobre::timer2Tick() {
    // Wraps 0, 1, 2, 0. With frames of 700 ms and a splash of 800 ms, a normal splash changes
    // picture once; About mode goes round every 2100 ms.
    frame_ = (frame_ + 1) % int(std::size(Frames));
    control<Picture>(Control::Animation)->setPicture(Frames[frame_]);
}

QString Sobre::informationText() {
    const QString paragraph = QStringLiteral("     ");
    const QString first =
        paragraph +
        QStringLiteral("This program is the first (trial) version of a component of a complex "
                       "multimedia software package now being developed on the basis of %1.")
            .arg(QString::fromUtf8(BuildSettings::Textbook));
    // The two-argument arg() fills both places in one pass, so a percent sign and digit inside the
    // terms would not be taken for a place to fill.
    const QString second =
        paragraph + QStringLiteral("This program %1. It can be downloaded from %2. It is a "
                                   "normal desktop application.")
                        .arg(QString::fromUtf8(BuildSettings::Terms),
                             QString::fromUtf8(BuildSettings::DownloadAddress));
    const QString third = QStringLiteral(
        "     If you have any remark or suggestion, or you just want to let us know you are "
        "using the program, please contact me:  ");
    // The spaces indent the contact, which follows after a single line break, while the paragraphs
    // above are separated by a blank line.
    const QString contact = QString(49, u' ') + QString::fromUtf8(BuildSettings::ContactEmail);
    return first + CrLf + CrLf + second + CrLf + CrLf + third + CrLf + contact;
}

// Leaves timer1_ running: if it fires while the message is up, the main menu follows as soon as
// the message is answered.
void Sobre::image2Click() {
    registry().feedback().showMessage(this, MessageIcon::Information,
                                      QStringLiteral("About Lurdo!"), informationText());
}

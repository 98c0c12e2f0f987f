// SPDX-License-Identifier: GPL-3.0-or-later
// Common services on real widgets: key mapping in an answer field (typed and committed
// by an input method), the caret, blank collapsing, StyleControl, ToggleGapLock, On Top
// and the default button.
#include "widgets/colours.h"
#include "widgets/control_access.h"
#include "widgets/feedback.h"
#include "widgets/fonts.h"
#include "widgets/form.h"
#include "widgets/globals.h"
#include "widgets/hint_label.h"
#include "widgets/hungarian_key_filter.h"
#include "widgets/palette_sharing_style.h"
#include "widgets/text_helpers.h"
#include "widgets/window_helpers.h"
#include "widgets/window_names.h"
#include "window_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTimer>

using namespace Common;

namespace {
// Drives real widgets with simulated keys, input method events and direct calls, then reads back
// their text, colours, flags and rendered images. Small tests build a bare control on the stack;
// those that need a registry or a whole exercise window get it from the fixtures. ButtonsWindow is
// the small form for the default button and colour tests: a text field and two buttons on the
// client area, with no default button chosen at the start. Its controls are children of the client
// widget, so Qt deletes them with it.
class ButtonsWindow : public FormWindow {
  public:
    ButtonsWindow(WindowRegistry& registry)
        : FormWindow(registry, QStringLiteral("testwindow")), field(new TextBox(client())),
          next(new QPushButton(QStringLiteral("&Next"), client())),
          other(new QPushButton(QStringLiteral("&Other"), client())) {
        setClientSize(3000, 3000);
        field->setGeometry(0, 0, 100, 30);
        next->setGeometry(0, 40, 80, 30);
        other->setGeometry(0, 80, 80, 30);
    }
    TextBox* field;
    QPushButton* next;
    QPushButton* other;
};
} // namespace

class TestCommonWidgets : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test function and each data row. The gap colours are filled here because
    // the StyleControl and ToggleGapLock tests compare against them.
    void init() {
        ResetGlobals();
        InitGapColours();
    }

    // A box breaks its lines at blanks only: a long path stays on one line, the box as wide
    // as it needs, and the text reads as it was given.
    void aBoxNeverBreaksInsideAPath() {
        // Slashes, hyphens and dots inside the path are places where a line could otherwise break.
        const QString path = QStringLiteral(
            "/home/learner/.local/share/Lurdo!/progress.damaged-20261225-101500-2.txt");
        const QString text =
            QStringLiteral("Your practice history could not be read, so it was set aside as "
                           "\"%1\" and a new one begun.")
                .arg(path);
        const QString shown = unbrokenWords(text);
        // U+2060, the word joiner, has no width and forbids a break beside it. Taking the joiners
        // out must give back the original text, so nothing else may be added or lost.
        QCOMPARE(QString(shown).remove(QChar(0x2060)), text);
        QTextBoundaryFinder lines(QTextBoundaryFinder::Line, shown);
        // The quotation marks belong to the unbroken stretch, so the limits are the positions of
        // the opening and the closing one.
        const qsizetype from = shown.indexOf(u'"'), to = shown.lastIndexOf(u'"');
        // A boundary at position n is a break before character n. One at the opening quote or
        // earlier is fine, and so is one past the closing quote; anything between would split the
        // path. The finder returns -1 at the end.
        for (qsizetype at = lines.toNextBoundary(); at != -1; at = lines.toNextBoundary())
            QVERIFY2(at <= from || at > to, qPrintable(shown.left(at)));

        MessageBoxFeedback feedback;
        // Both widths start at zero, so the check after the box has closed also shows that the
        // timer's function measured something.
        int labelWidth = 0, pathWidth = 0;
        // showMessage blocks until the box closes, so the look inside must be queued first; the
        // timer fires in the event loop that the box runs.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // Qt itself gives the text label of a message box this object name.
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            labelWidth = label->contentsRect().width();
            // Measured with its quotation marks, since they may not be parted from the path
            // either.
            pathWidth = label->fontMetrics().horizontalAdvance(u'"' + path + u'"');
            // Closes the box, which lets showMessage return.
            box->accept();
        });
        feedback.showMessage(nullptr, MessageIcon::Information, QStringLiteral("Lurdo!"), text);
        QVERIFY(pathWidth > 0 && labelWidth >= pathWidth);
    }

    void answerFieldTypesHungarianLetters() {
        TextBox field;
        HungarianKeyFilter::attachTo(&field);
        field.show();
        // The nine plain keys come first, then the same nine with Shift, so the result is the
        // lower-case row followed by its capitals.
        QTest::keyClicks(&field, QStringLiteral("';`=0[]-\\\":~+){}_|"));
        QCOMPARE(field.toPlainText(), QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"));
        field.clear();
        // Keys outside the table must come through unchanged between mapped ones.
        QTest::keyClicks(&field, QStringLiteral("sz'lloda/1.?"));
        QCOMPARE(field.toPlainText(), QStringLiteral("szálloda/1.?"));
    }

    void inputMethodCommitIsMappedToo() {
        TextBox field;
        HungarianKeyFilter::attachTo(&field);
        field.show();
        field.setFocus();
        QInputMethodEvent commit;
        // An input method delivers its text in one event without key presses, so the filter has to
        // map each character of the string: both [ become ő and ; becomes é.
        commit.setCommitString(QStringLiteral("l[pcs[n;l"));
        // sendEvent delivers at once, so the field can be read on the next line.
        QCoreApplication::sendEvent(&field, &commit);
        QCOMPARE(field.toPlainText(), QStringLiteral("lőpcsőnél"));
    }

    void fieldsWithoutTheFilterAreNotMapped() {
        TextBox field;
        field.show();
        // The mapping belongs to the filter and not to TextBox: without attachTo these keys stay
        // as they are.
        QTest::keyClicks(&field, QStringLiteral("';0"));
        QCOMPARE(field.toPlainText(), QStringLiteral("';0"));
    }

    void caretToEndLeavesNothingSelected() {
        TextBox field;
        field.setPlainText(QStringLiteral(" orvos"));
        QTextCursor c = field.textCursor();
        // Selects characters 1 to 3, so that the test starts with a selection and a caret away
        // from the end.
        c.setPosition(1);
        c.setPosition(3, QTextCursor::KeepAnchor);
        field.setTextCursor(c);
        CaretToEnd(&field);
        // The text has six characters counting the leading blank, so 6 is the position after the
        // last one.
        QCOMPARE(field.textCursor().position(), 6);
        QVERIFY(!field.textCursor().hasSelection());
    }

    void collapseDoubleSpacesWritesOnlyWhenNeeded() {
        TextBox field;
        QSignalSpy writes(&field, &TextBox::textChanged);
        field.setPlainText(QStringLiteral("a    b"));
        // setPlainText has emitted textChanged itself; the count must begin after it.
        writes.clear();
        CollapseDoubleSpaces(&field);
        QCOMPARE(field.toPlainText(), QStringLiteral("a b"));
        // Each dropped blank is written to the field on its own: four blanks to one makes three
        // changes.
        QCOMPARE(writes.count(), 3);
        writes.clear();
        CollapseDoubleSpaces(&field);
        // Text without a double blank is not written back, so a textChanged handler that collapses
        // blanks comes to rest instead of calling itself on and on.
        QCOMPARE(writes.count(), 0);
        field.setPlainText(QStringLiteral("    "));
        CollapseDoubleSpaces(&field);
        QCOMPARE(field.toPlainText(), QStringLiteral(" "));
    }

    void styleControlChoosesByTheFirstLetterOfTheName() {
        const QColor back = LockedAdverbialColour;
        const QColor fore = bgrColour(White);
        QLabel label;
        // The object name must be set before the call, because StyleControl reads the kind of
        // control from it.
        label.setObjectName(QStringLiteral("Label3"));
        StyleControl(&label, QStringLiteral("-tól/-től"), back, fore);
        QCOMPARE(label.text(), QStringLiteral("-tól/-től"));
        QCOMPARE(backColour(&label), back);
        QCOMPARE(foreColour(&label), fore);

        QGroupBox frame;
        frame.setObjectName(QStringLiteral("Frame1"));
        StyleControl(&frame, QStringLiteral("caption"), back, fore);
        QCOMPARE(frame.title(), QStringLiteral("caption"));
        QCOMPARE(backColour(&frame), back);

        QPushButton button;
        button.setObjectName(QStringLiteral("Command1"));
        // Taken before the call, because a name with C gets the caption only and the button must
        // keep this colour.
        const QColor buttonBack = backColour(&button);
        StyleControl(&button, QStringLiteral("&Go"), back, fore);
        QCOMPARE(button.text(), QStringLiteral("&Go"));
        QCOMPARE(backColour(&button), buttonBack);

        TextBox text;
        text.setObjectName(QStringLiteral("Text1"));
        StyleControl(&text, QStringLiteral("words"), back, fore);
        QCOMPARE(text.toPlainText(), QStringLiteral("words"));
        QCOMPARE(backColour(&text), back);

        QLabel other(QStringLiteral("unchanged"));
        // The widget is a QLabel, but its name begins with I. It gets the colours and keeps its
        // text, which shows that the name decides and not the class.
        other.setObjectName(QStringLiteral("Image1"));
        StyleControl(&other, QStringLiteral("new"), back, fore);
        QCOMPARE(other.text(), QStringLiteral("unchanged"));
        QCOMPARE(backColour(&other), back);
        QCOMPARE(foreColour(&other), fore);

        QLabel lowercase(QStringLiteral("unchanged"));
        // The comparison is case-sensitive: a small l does not count as L, so the caption is not
        // written.
        lowercase.setObjectName(QStringLiteral("label1"));
        StyleControl(&lowercase, QStringLiteral("new"), back, fore);
        QCOMPARE(lowercase.text(), QStringLiteral("unchanged"));
    }

    // Each row gives a kind string and the pair of colours that belongs to it; the string alone
    // selects the pair.
    void toggleGapLockUsesTheColoursOfTheKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QColor>("open");
        QTest::addColumn<QColor>("locked");
        QTest::addRow("subject") << "a" << OpenSubjectColour << LockedSubjectColour;
        QTest::addRow("predicate") << "al" << OpenPredicateColour << LockedPredicateColour;
        QTest::addRow("object") << "t" << OpenObjectColour << LockedObjectColour;
        QTest::addRow("adverbial") << "h" << OpenAdverbialColour << LockedAdverbialColour;
    }
    void toggleGapLockUsesTheColoursOfTheKind() {
        QFETCH(QString, kind);
        QFETCH(QColor, open);
        QFETCH(QColor, locked);
        TextBox gap;
        setBackColour(&gap, open);
        QFont font = gap.font();
        // A size other than 12, so that it shows which of the two calls changes the font.
        font.setPointSizeF(13.5);
        gap.setFont(font);

        ToggleGapLock(&gap, kind, true);
        QVERIFY(isLocked(&gap));
        QCOMPARE(foreColour(&gap), bgrColour(White));
        QCOMPARE(backColour(&gap), locked);
        // Locking leaves the font size alone.
        QCOMPARE(gap.font().pointSizeF(), 13.5);

        ToggleGapLock(&gap, kind, false);
        QVERIFY(!isLocked(&gap));
        QCOMPARE(foreColour(&gap), bgrColour(Black));
        QCOMPARE(backColour(&gap), open);
        // Unlocking sets 12 points, whatever the size was before; it does not bring back an
        // earlier one.
        QCOMPARE(gap.font().pointSizeF(), 12.0);
    }

    void toggleGapLockWithAnotherKindKeepsTheBackground() {
        TextBox gap;
        // Starts from a colour that is not the default, so an unwanted write to the background
        // would show.
        setBackColour(&gap, LockedPredicateColour);
        setLocked(&gap, true);
        // An unknown kind still changes the lock, the text colour and the font size; only the
        // background has no colour to take.
        ToggleGapLock(&gap, QStringLiteral("x"), false);
        QVERIFY(!isLocked(&gap));
        QCOMPARE(foreColour(&gap), bgrColour(Black));
        QCOMPARE(gap.font().pointSizeF(), 12.0);
        QCOMPARE(backColour(&gap), LockedPredicateColour);
        // The kinds are case-sensitive too: H is not h, so the adverbial colour is not used.
        ToggleGapLock(&gap, QStringLiteral("H"), true);
        QVERIFY(isLocked(&gap));
        QCOMPARE(foreColour(&gap), bgrColour(White));
        QCOMPARE(backColour(&gap), LockedPredicateColour);
    }

    void onTopTogglesTheFlagAndTheCheckMark() {
        QWidget window;
        QAction item;
        // An action that is not checkable ignores setChecked, and the check mark could not follow
        // the flag.
        item.setCheckable(true);
        window.show();
        ToggleOnTop(&window, &item);
        QVERIFY(item.isChecked());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Qt hides a window when its flags are changed, so ToggleOnTop has to show it again; this
        // holds in both directions.
        QVERIFY(window.isVisible());
        ToggleOnTop(&window, &item);
        QVERIFY(!item.isChecked());
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window.isVisible());
    }

    void everyFontOfTheWindowsShowsTheHungarianLetters() {
        // Must come before the fonts are made, since the families asked for are then resolved
        // through the substitutions.
        installFontSubstitutions();
        for (const char* family : {"MS Sans Serif", "MS Serif", "Times New Roman", "Arial"}) {
            const QFont font = FontDef{family, 12, true}.toFont();
            // QFontInfo tells which family was really found, whereas QFont::family would only
            // repeat the one asked for. The test therefore needs Liberation or DejaVu fonts on the
            // machine.
            const QString resolved = QFontInfo(font).family();
            QVERIFY2(resolved.startsWith(QLatin1String("Liberation")) ||
                         resolved.startsWith(QLatin1String("DejaVu")),
                     qPrintable(QString::fromLatin1(family) + QStringLiteral(" -> ") + resolved));
            const QFontMetrics metrics(font);
            // The letters ő and ű lie outside Latin-1, so a font can have á and é and still lack
            // them.
            for (char16_t letter : {u'ő', u'ű', u'Ő', u'Ű', u'á', u'é'})
                QVERIFY2(metrics.inFont(QChar(letter)), family);
        }
    }

    void enterPressesTheDefaultButtonWhileEnabled() {
        ProgramFixture program;
        // Declared after the fixture, so the window is destroyed first and its registry outlives
        // it.
        ButtonsWindow window(*program.registry);
        window.show();
        int nextClicks = 0;
        int otherClicks = 0;
        connect(window.next, &QPushButton::clicked, [&] { ++nextClicks; });
        connect(window.other, &QPushButton::clicked, [&] { ++otherClicks; });

        window.field->setFocus();
        QTest::keyClick(window.field, Qt::Key_Return);
        QCOMPARE(nextClicks, 0); // no default button yet: the field takes the key
        QCOMPARE(window.field->toPlainText(), QStringLiteral("\n"));

        window.setDefaultButton(window.next);
        // Return and the keypad's Enter are different key codes, and both must press the button.
        QTest::keyClick(window.field, Qt::Key_Return);
        QTest::keyClick(window.field, Qt::Key_Enter);
        QCOMPARE(nextClicks, 2);
        // The text has not grown: the key went to the button and did not reach the field as a new
        // line.
        QCOMPARE(window.field->toPlainText(), QStringLiteral("\n"));

        window.next->setEnabled(false);
        QTest::keyClick(window.field, Qt::Key_Return);
        // A disabled default button is not clicked, so the count stays at 2.
        QCOMPARE(nextClicks, 0 + 2);

        // A later call replaces the default button, so from here on the key presses the other one.
        window.setDefaultButton(window.other);
        QTest::keyClick(window.field, Qt::Key_Return);
        QCOMPARE(otherClicks, 1);

        // A focused button takes Enter itself.
        window.next->setEnabled(true);
        window.next->setFocus();
        QTest::keyClick(window.next, Qt::Key_Return);
        // Clicked once by its own key, while the default button's count stays at 1: the key must
        // not press both.
        QCOMPARE(nextClicks, 3);
        QCOMPARE(otherClicks, 1);

        // A field made after the window was built is served the same way; a line edit too.
        auto* late = new TextBox(window.field->parentWidget());
        auto* line = new GapBox(window.field->parentWidget());
        late->show();
        line->show();
        QTest::keyClick(late, Qt::Key_Return);
        QTest::keyClick(line, Qt::Key_Enter);
        // One click from before and one for each of the two new fields.
        QCOMPARE(otherClicks, 3);
        QCOMPARE(late->toPlainText(), QString());
    }

    // The key legend opens and closes from the keyboard in every exercise window, by a key
    // that its Char button names.
    void theLegendHasAKeyOfItsOwn_data() {
        // Each row names the button that opens the window, the window itself, and the object names
        // of its Char button and legend label, which differ from window to window.
        QTest::addColumn<QString>("launcher");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("charButton");
        QTest::addColumn<QString>("legend");
        QTest::addRow("single gap") << "AniButton1" << Windows::Ex07d1 << "Command11"
                                    << "Label6";
        QTest::addRow("sentence list") << "AniPushButton2" << Windows::Ex07d4 << "Command9"
                                       << "Label5";
        QTest::addRow("picture story") << "AniPushButton3" << Windows::Ex07d3 << "Command10"
                                       << "Label3";
        QTest::addRow("paragraph") << "AniPushButton5" << Windows::Ex07d6 << "Command10"
                                   << "Label3";
    }
    void theLegendHasAKeyOfItsOwn() {
        QFETCH(QString, launcher);
        QFETCH(QString, window);
        QFETCH(QString, charButton);
        QFETCH(QString, legend);
        LaunchedWindow<FormWindow> opened(launcher, window);
        FormWindow* w = opened.window;
        QVERIFY(w);
        w->activateWindow();
        // A shortcut works only in the active window, so the key must wait until the window system
        // has activated it.
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* legendLabel = w->findChild<QLabel*>(legend);
        auto* button = w->findChild<QPushButton*>(charButton);
        // The legend starts hidden; otherwise the first F2 would close it and the checks below
        // would be reversed.
        QVERIFY(!legendLabel->isVisible());
        QVERIFY(button->toolTip().contains(QStringLiteral("F2")));
        // The key is also given in the accessible description, for learners who use a screen
        // reader.
        QVERIFY(button->accessibleDescription().contains(QStringLiteral("F2")));
        QTest::keyClick(w, Qt::Key_F2);
        QVERIFY(legendLabel->isVisible());
        QTest::keyClick(w, Qt::Key_F2);
        QVERIFY(!legendLabel->isVisible());
    }

    // Each kind of control takes a colour in the role it paints with, and a container's
    // colour stays its own background.
    void coloursGoToTheControlsOwnRole() {
        ProgramFixture program;
        ButtonsWindow window(*program.registry);
        // The application's palette is the measure for what must stay untouched.
        const QPalette own = QApplication::palette();
        // Blue is the highest byte here, so 0xDDEEFF means red 255, green 238 and blue 221.
        const QColor peach = bgrColour(0xDDEEFF);
        setWindowColour(window.field->parentWidget(), peach);
        QCOMPARE(window.field->parentWidget()->palette().color(QPalette::Window), peach);
        // Child widgets inherit palette changes from their parent. The container's colour goes to
        // the Window role only, so the field's Base and the button's Button role keep their own.
        QCOMPARE(backColour(window.field), own.color(QPalette::Base));
        QCOMPARE(backColour(window.next), own.color(QPalette::Button));

        const QColor green = bgrColour(0x00C000);
        setBackColour(window.next, green);
        QCOMPARE(window.next->palette().color(QPalette::Button), green);
        // Writing one role must not spill into the role that another kind of control paints with.
        QCOMPARE(window.next->palette().color(QPalette::Base), own.color(QPalette::Base));
        setBackColour(window.field, green);
        QCOMPARE(window.field->palette().color(QPalette::Base), green);
        QCOMPARE(window.field->palette().color(QPalette::Button), own.color(QPalette::Button));
    }

    // Every build of a window gives its controls new palette objects; the style must see
    // one palette for equal colours, or its image cache grows with every opening.
    void equalColoursAreDrawnWithOnePalette() {
        ProgramFixture program;
        // Without this style in place, the image comparisons below would compare the plain style
        // with itself.
        QVERIFY(dynamic_cast<PaletteSharingStyle*>(QApplication::style()));
        // Opens the menu window, keeps a copy of one button's palette and a picture of the window,
        // and closes it again.
        auto build = [&] {
            FormWindow* menu = program.registry->show(Windows::Alap);
            auto* button = menu->findChild<QPushButton*>(QStringLiteral("AniButton1"));
            const std::pair<QPalette, QImage> seen{button->palette(), menu->grab().toImage()};
            program.registry->unload(Windows::Alap);
            // Deferred deletions are carried out now, so the next round builds a new window
            // instead of meeting the old one.
            ProgramFixture::flushDeletes();
            return seen;
        };
        const auto [firstPalette, firstLook] = build();
        const auto [secondPalette, secondLook] = build();
        // The premise of the test: equal colours, yet two palettes with different cache keys.
        QVERIFY(firstPalette.cacheKey() != secondPalette.cacheKey());
        // After sharing, both lead to one key, so images cached under it can be used again.
        QCOMPARE(PaletteSharingStyle::shared(firstPalette).cacheKey(),
                 PaletteSharingStyle::shared(secondPalette).cacheKey());
        QCOMPARE(firstLook, secondLook);

        QPalette green = firstPalette;
        green.setColor(QPalette::Button, bgrColour(0x00C000));
        // Sharing must go by the colours: one changed role needs another palette, or a green
        // button would be drawn in the old colour.
        QVERIFY(PaletteSharingStyle::shared(green).cacheKey() !=
                PaletteSharingStyle::shared(firstPalette).cacheKey());
        QCOMPARE(PaletteSharingStyle::shared(green).color(QPalette::Button), bgrColour(0x00C000));
        // Drawn through the shared palette, every kind of control looks as the plain style
        // draws it, in each of its states.
        std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
        QWidget box;
        setWindowColour(&box, bgrColour(0xDDEEFF));
        auto* button = new QPushButton(QStringLiteral("Next"), &box);
        auto* field = new GapBox(&box);
        field->setText(QStringLiteral("orvosnál"));
        auto* log = new TextBox(&box);
        // With the bar always shown, the comparison covers the drawing of scroll bars too.
        log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto* list = new QComboBox(&box);
        list->addItem(QStringLiteral("én"));
        setBackColour(button, bgrColour(0x00C000));
        for (QWidget* control : std::initializer_list<QWidget*>{button, field, log, list})
            control->setGeometry(10, 10, 120, 60);
        box.resize(200, 100);
        for (QWidget* control : std::initializer_list<QWidget*>{button, field, log, list})
            for (const bool enabled : {true, false}) {
                control->setEnabled(enabled);
                control->setStyle(QApplication::style());
                const QImage shared = control->grab().toImage();
                control->setStyle(plain.get());
                const QImage own = control->grab().toImage();
                // Back to the application's style, so that no control keeps a pointer to the plain
                // one.
                control->setStyle(nullptr);
                const QString what = QString::fromLatin1(control->metaObject()->className()) +
                                     QLatin1String(enabled ? "" : " disabled");
                // The message names the class and the state, since one loop covers four controls,
                // each enabled and disabled.
                QVERIFY2(shared == own, qPrintable(what));
            }

        // A brush with a pattern is more than its colour: such a palette is drawn as it is.
        QPalette patterned = firstPalette;
        patterned.setBrush(QPalette::Window, QBrush(Qt::red, Qt::Dense4Pattern));
        // The key is unchanged, so the palette came back as it was given and was not swapped for
        // one with equal colours.
        QCOMPARE(PaletteSharingStyle::shared(patterned).cacheKey(), patterned.cacheKey());
    }

    // The hint line wraps on two lines; a hint longer than that ends after a whole word in
    // an ellipsis, and its whole text stays the tooltip and the accessible description.
    void theHintLineShowsTwoLinesAtMost() {
        HintLabel label;
        label.setFixedSize(300, 200);
        label.show(); // a hidden widget hears of its resizing only when shown
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        const QFontMetrics metrics = label.fontMetrics();
        // Wraps the text to the label's present width and divides the height by the line spacing,
        // which gives the number of lines.
        const auto linesOf = [&](const QString& text) {
            return metrics.boundingRect(label.contentsRect(), Qt::TextWordWrap, text).height() /
                   metrics.lineSpacing();
        };
        const QString word = QStringLiteral("suffixes ");
        QString twoLines = word;
        // Adds words until one more would need a third line, so the text fits whatever font the
        // machine has.
        while (linesOf(twoLines + word) <= 2)
            twoLines += word;
        twoLines = twoLines.trimmed();
        // The empty text, a short one and the longest that fits must all show whole, without an
        // ellipsis.
        for (const QString& text : {QString(), QStringLiteral("Try again."), twoLines}) {
            label.setFullText(text);
            QCOMPARE(label.text(), text);
            QCOMPARE(label.toolTip(), text);
        }
        const QString longer = twoLines + QStringLiteral(" harmony rounded vowels");
        label.setFullText(longer);
        QCOMPARE(label.fullText(), longer);
        QCOMPARE(label.accessibleDescription(), longer);
        QVERIFY(label.text().endsWith(u'\u2026'));
        // The shown text without its ellipsis, followed by a blank, must begin the full text: the
        // cut falls after a whole word and leaves no blank before the ellipsis.
        QVERIFY(longer.startsWith(label.text().chopped(1) + u' '));
        // The ellipsis counts as well; adding it must not push the text onto a third line.
        QVERIFY(linesOf(label.text()) <= 2);
        // Wide enough, it shows whole again.
        label.setFixedWidth(2000);
        // The label has to work out the shown text again when it is resized, and from the full
        // text, not from the shortened one.
        QCOMPARE(label.text(), longer);

        // In a window: a hint of two sentences shows whole above the status bar.
        SingleGapFixture run(ExerciseId::Ex2);
        run.start();
        run.answer(run.fields().prompt() + QStringLiteral("nél"));
        // Makes sure the answer produced a long hint; a short one would pass the checks below
        // without proving anything.
        QVERIFY(run.window->hintText().size() > 120);
        auto* hint = run.get<QLabel>("hint");
        // The window's hint and the label's text are equal, so nothing was cut at the real width.
        QCOMPARE(hint->text(), run.window->hintText());
        QVERIFY(hint->height() >= 2 * hint->fontMetrics().lineSpacing());
    }
};

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TestCommonWidgets)
#include "test_common_widgets.moc"

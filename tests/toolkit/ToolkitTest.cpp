/*
 * Tests the window toolkit mostly through ProbeForm, a Form that counts calls to its build, load,
 * activate, deactivate, unload and close-request hooks and runs optional callbacks from some of
 * them. ToolkitTest gives each test two such forms and unloads both before WindowTest's teardown.
 * Its checks for windows left showing and for deleted windows therefore see them gone. The tests
 * drive forms with real clicks and keys, then compare the counters, focus, text, the scripted
 * platform's beeps and messages, and the results of free toolkit helpers.
 */
#include "records/KeyRules.h"
#include "support/StrayChords.h"
#include "support/WindowTest.h"
#include "toolkit/Controls.h"
#include "toolkit/DesignArea.h"
#include "toolkit/Form.h"
#include "toolkit/KeyBinding.h"
#include "toolkit/QtPlatform.h"
#include "toolkit/TextBox.h"
#include "toolkit/Twips.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <array>

namespace vantrel::test {
namespace {

// A small window with two boxes, a button and a menu command, counting what
// the toolkit raises.
class ProbeForm final : public Form {
  public:
    // The centring test expects the default 3000 by 1500 twips design to give a 200 by 100 pixel
    // client.
    explicit ProbeForm(QString name = QStringLiteral("frmProbe"), QSize designTwips = {3000, 1500})
        : Form(std::move(name)), designTwips_(designTwips) {}

    // gtest builds a new fixture for each test, so every counter starts at zero.
    int loads = 0;
    int activations = 0;
    int deactivations = 0;
    int unloads = 0;
    int builds = 0;
    int closeRequests = 0;
    // The callbacks are empty unless a test sets them, and each hook checks before calling one.
    std::function<void()> onButton;
    std::function<void()> onLoadExtra;
    std::function<void()> onClose;

  protected:
    // build runs once per Load of a form that is not yet loaded, including again after an Unload.
    void build(QMainWindow&) override {
        ++builds;
        QWidget* client = setDesignSize(designTwips_.width(), designTwips_.height());
        // The third argument caps typing: 5 lets "ABCDEFG" type as "ABCDE", and 0 means no limit.
        makeTextBox(client, "txtFirst", 5, 60, 60, 1500, 300);
        makeTextBox(client, "txtSecond", 0, 60, 480, 1500, 300);
        // The "&Go" caption makes Alt+G this button's mnemonic.
        QPushButton* button =
            makeButton(client, "cmdGo", QStringLiteral("&Go"), 1800, 60, 900, 360);
        // onButton is read at click time, so a test may set it after the form is shown.
        QObject::connect(button, &QPushButton::clicked, [this] {
            if (onButton)
                onButton();
        });
        QMenu* menu = addMenu("mnuFile", QStringLiteral("&File"));
        addMenuCommand(menu, "mnuQuit", QStringLiteral("&Quit"));
    }
    void onLoad() override {
        ++loads;
        if (onLoadExtra)
            onLoadExtra();
    }
    void onActivate() override { ++activations; }
    void onDeactivate() override { ++deactivations; }
    void onUnload() override { ++unloads; }
    void onCloseRequest() override {
        ++closeRequests;
        if (onClose)
            onClose();
    }

  private:
    QSize designTwips_;
};

class ToolkitTest : public WindowTest {
  protected:
    // Unload does nothing for a form that is not loaded, so both forms can be unloaded whatever
    // the test did with them.
    void TearDown() override {
        first.Unload();
        second.Unload();
        WindowTest::TearDown();
    }
    ProbeForm first{QStringLiteral("frmFirst")};
    ProbeForm second{QStringLiteral("frmSecond")};
};

TEST_F(ToolkitTest, LoadTwiceBuildsOnceAndUnloadOfANotLoadedFormDoesNothing) {
    // Unloading a form that was never loaded raises no onUnload.
    first.Unload();
    EXPECT_EQ(first.unloads, 0);
    first.Load();
    // The second Load finds the form already loaded and neither builds nor raises onLoad again.
    first.Load();
    EXPECT_EQ(first.builds, 1);
    EXPECT_EQ(first.loads, 1);
    EXPECT_FALSE(first.isVisible()) << "loading alone does not show a window";
    first.Unload();
    first.Unload();
    EXPECT_EQ(first.unloads, 1);
    EXPECT_FALSE(first.isLoaded());
    first.Load();
    EXPECT_EQ(first.builds, 2) << "a later Load builds fresh controls";
}

TEST_F(ToolkitTest, ActivationIsRaisedOnEachReturnButNotWhenAlreadyActive) {
    first.Show();
    EXPECT_EQ(first.activations, 1);
    first.Show();
    EXPECT_EQ(first.activations, 1) << "showing the active form again is no new activation";
    second.Show();
    EXPECT_EQ(first.deactivations, 1);
    // Hiding and showing again counts as a return, so the form is activated a second time.
    first.Hide();
    first.Show();
    EXPECT_EQ(first.activations, 2);
    second.Show();
    first.Show();
    EXPECT_EQ(first.activations, 3);
    EXPECT_EQ(Form::activeForm(), &first);
}

TEST_F(ToolkitTest, AClickIntoAnotherWindowActivatesItsForm) {
    first.Show();
    second.Show();
    ASSERT_EQ(Form::activeForm(), &second);
    click(first.control<TextBox>("txtSecond"));
    EXPECT_EQ(Form::activeForm(), &first);
    // The count is two because the Show at the start activated first once before second took over.
    EXPECT_EQ(first.activations, 2);
}

TEST_F(ToolkitTest, AFormMayUnloadItselfFromItsOwnHandler) {
    first.Show();
    QPointer<QWidget> oldWindow = first.window();
    first.onButton = [this] {
        // Unloading the form from inside its own button handler must not delete the window while
        // the handler is still running.
        first.Unload();
        second.Show();
    };
    click(first.control<QPushButton>("cmdGo"));
    EXPECT_FALSE(first.isLoaded());
    EXPECT_EQ(Form::activeForm(), &second);
    // The window is removed by a deferred delete, so it only disappears once settle runs.
    settle();
    EXPECT_TRUE(oldWindow.isNull()) << "the unloaded window is deleted once the handler returned";
    first.Show();
    EXPECT_EQ(first.control<TextBox>("txtFirst")->text(), QString()) << "controls start fresh";
}

TEST_F(ToolkitTest, TheLoadHandlerMayShowTheForm) {
    // The load hook calls Show while Load is still in progress, and this must count as a single
    // activation.
    first.onLoadExtra = [this] { first.Show(); };
    first.Load();
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.activations, 1);
}

// A frame's caption colour is the frame's own: a caption inside it without a colour of its own
// takes the window's text colours, not the frame's red, in every state, whatever the theme.
TEST_F(ToolkitTest, AFramesCaptionColourIsNotPassedOnToWhatItHolds) {
    QWidget window;
    QPalette design = window.palette();
    // All three colour groups are set to black, so the caption inside the frame can be checked
    // against black in each of them.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        design.setColor(group, QPalette::WindowText, Qt::black);
    window.setPalette(design);
    Look red;
    red.foreground = Qt::red;
    QGroupBox* frame =
        makeFrame(&window, "Frame2", QStringLiteral("Gasoline"), 0, 0, 3000, 2000, red);
    QLabel* inFrame =
        makeLabel(frame, "Label4", QStringLiteral("Price / Gallon :"), 100, 300, 1200, 250);
    // This Look gives Label5 its own blue, which the frame must not override.
    QLabel* blue = makeLabel(frame, "Label5", QStringLiteral("Total :"), 100, 600, 1200, 250,
                             Look{QColor(Qt::blue)});
    EXPECT_EQ(frame->palette().color(QPalette::WindowText), QColor(Qt::red));
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(inFrame->palette().color(group, QPalette::WindowText), QColor(Qt::black))
            << group;
    EXPECT_EQ(blue->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

TEST_F(ToolkitTest, TextBoxMaximumLengthRefusesFurtherTyping) {
    first.Show();
    TextBox* limited = first.control<TextBox>("txtFirst");
    TextBox* unlimited = first.control<TextBox>("txtSecond");
    typeInto(limited, QStringLiteral("ABCDEFG"));
    EXPECT_EQ(limited->text(), QStringLiteral("ABCDE"));
    // 300 characters, far more than a box with a limit would take, all arrive in the box whose
    // limit is 0.
    const QString longText(300, QLatin1Char('x'));
    typeInto(unlimited, longText);
    EXPECT_EQ(unlimited->text(), longText) << "a limit of 0 means none";
}

TEST_F(ToolkitTest, TheProgramMayPutALongerTextThanTheLimitWhichTypingCannotLengthen) {
    first.Show();
    TextBox* box = first.control<TextBox>("txtFirst");
    box->setText(QStringLiteral("ABCDEFG"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCDEFG")) << "a stored field wider than its box";
    // end(false) moves the cursor to the end without selecting, so the typed "H" would be appended
    // rather than replace anything.
    box->end(false);
    typeInto(box, QStringLiteral("H"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCDEFG"));
    // Three Backspaces leave "ABCD" (four characters). "X" then fits as the fifth, and the limit
    // of 5 refuses "Y".
    pressKey(box, Qt::Key_Backspace);
    pressKey(box, Qt::Key_Backspace);
    pressKey(box, Qt::Key_Backspace);
    typeInto(box, QStringLiteral("XY"));
    EXPECT_EQ(box->text(), QStringLiteral("ABCDX")) << "once shortened, the box's limit holds";
}

TEST_F(ToolkitTest, KeyPressCanReplaceOrDropTheTypedCharacter) {
    first.Show();
    TextBox* box = first.control<TextBox>("txtSecond");
    std::vector<int> seen;
    // The code is passed by reference: setting it to another character types that character
    // instead, and setting it to 0 drops the key.
    box->onKeyPress = [&](qint16& code) {
        seen.push_back(code);
        if (code == 'a')
            code = 'Z';
        if (code == 'b')
            code = 0;
    };
    typeInto(box, QStringLiteral("abc"));
    EXPECT_EQ(box->text(), QStringLiteral("Zc"));
    pressKey(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), QStringLiteral("Z"));
    pressKey(box, Qt::Key_Return);
    pressKey(box, Qt::Key_C, Qt::ControlModifier);
    pressKey(box, Qt::Key_Left);
    pressKey(box, Qt::Key_Home);
    pressKey(box, Qt::Key_Delete);
    pressKey(box, Qt::Key_Tab);
    // 8, 13 and 3 are Backspace, Enter and Ctrl+C. Left, Home, Delete and Tab never reach
    // KeyPress.
    EXPECT_EQ(seen, (std::vector<int>{'a', 'b', 'c', 8, 13, 3}))
        << "navigation keys never reach KeyPress; Enter, Backspace and Ctrl+letters do";
    EXPECT_EQ(box->text(), QString()) << "Delete at the start after Home erased the Z";
}

TEST_F(ToolkitTest, AccentedAndForeignCharactersArriveAsTheirCodePageCodes) {
    first.Show();
    TextBox* box = first.control<TextBox>("txtSecond");
    std::vector<int> seen;
    box->onKeyPress = [&](qint16& code) { seen.push_back(code); };
    typeInto(box, QStringLiteral("\u00E9\u20AC\u0416"));
    // The handler does not change the codes, so each character still types as itself. The third
    // character, one the expectation shows as '?', still lands in the box unchanged.
    EXPECT_EQ(seen, (std::vector<int>{0xE9, 0x80, '?'}));
    EXPECT_EQ(box->text(), QStringLiteral("\u00E9\u20AC\u0416")) << "unchanged keys type as typed";
}

// A key held with Alt, Ctrl or Meta is a command, never a typed character: a box refuses one
// that is no mnemonic, shortcut or control letter with a beep, with or without a KeyPress handler.
TEST_F(ToolkitTest, KeysHeldWithAltCtrlOrMetaNeverTypeButBeep) {
    first.Show();
    TextBox* bound = first.control<TextBox>("txtFirst");
    TextBox* plain = first.control<TextBox>("txtSecond");
    std::vector<int> seen;
    bound->onKeyPress = [&](qint16& code) {
        seen.push_back(code);
        // UpperKey rewrites the code in place. The bound box therefore differs from the plain one
        // only by having a handler.
        UpperKey(code);
    };
    for (TextBox* box : {bound, plain})
        expectStrayChordsRefused(box, QStringLiteral("OLD"), platform);
    EXPECT_TRUE(seen.empty()) << "no stray chord reaches KeyPress";

    // Characters typed with AltGr and on the keypad are no chords.
    plain->clear();
    // The beep count is reset so that only the AltGr and keypad presses below count.
    platform.beeps = 0;
    // GroupSwitchModifier is how Qt marks a key typed with AltGr.
    pressKey(plain, Qt::Key_At, Qt::GroupSwitchModifier);
    pressKey(plain, Qt::Key_7, Qt::KeypadModifier);
    EXPECT_EQ(plain->text(), QStringLiteral("@7"));
    EXPECT_EQ(platform.beeps, 0);
}

// The input box's text box is Qt's own line edit, which would type a letter held with Alt.
TEST_F(ToolkitTest, TheInputBoxTypesNoKeyHeldWithAltCtrlOrMetaEither) {
    QInputDialog box;
    setUpInputBox(box, QStringLiteral("Enter Name for Vehicle File!"), QStringLiteral("Vantrel"),
                  QString());
    auto* text = box.findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    // The dialog's own line edit is checked with the same stray-chord helper as the toolkit's
    // boxes.
    expectStrayChordsRefused(text, QStringLiteral("van"), platform);
    text->clear();
    typeInto(text, QStringLiteral("van"));
    // After clear, "van" is typed afresh, and an AltGr character is still accepted as text.
    pressKey(text, Qt::Key_At, Qt::GroupSwitchModifier);
    EXPECT_EQ(text->text(), QStringLiteral("van@"));
}

// Qt presses a button by its mnemonic at once and clicks it once the press has shown.
TEST_F(ToolkitTest, AMnemonicHeldWithAltInABoxPressesItsButtonAndTypesNothing) {
    first.Show();
    TextBox* box = first.control<TextBox>("txtFirst");
    box->setText(QStringLiteral("OLD"));
    box->setFocus();
    // The whole text is selected, so any letter typed by mistake would replace "OLD" and show up
    // in the check below.
    box->selectAll();
    pressKey(box, Qt::Key_G, Qt::AltModifier);
    // isDown is checked rather than a click, because the click only follows later.
    EXPECT_TRUE(first.control<QPushButton>("cmdGo")->isDown());
    EXPECT_EQ(box->text(), QStringLiteral("OLD"));
    EXPECT_EQ(platform.beeps, 0);
}

// Ctrl+letters reach KeyPress as codes 1 to 26; a box that takes them edits with the clipboard as
// the line edit does.
TEST_F(ToolkitTest, ControlLettersReachKeyPressAndEditWithTheClipboard) {
    first.Show();
    TextBox* box = first.control<TextBox>("txtSecond");
    std::vector<int> seen;
    box->onKeyPress = [&](qint16& code) { seen.push_back(code); };
    box->setText(QStringLiteral("ABC"));
    box->setFocus();
    // Ctrl+A (code 1) selects all and Ctrl+C (code 3) copies "ABC". End then moves past the
    // selection.
    pressKey(box, Qt::Key_A, Qt::ControlModifier);
    pressKey(box, Qt::Key_C, Qt::ControlModifier);
    pressKey(box, Qt::Key_End);
    // Both V chords arrive as 22, yet the expected text "ABCABC" shows that only one paste took
    // place.
    pressKey(box, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    pressKey(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("ABCABC"));
    pressKey(box, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A then Ctrl+X (code 24) cut the whole text.
    pressKey(box, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 22, 22, 1, 24})) << "Shift makes no other code";
    EXPECT_EQ(platform.beeps, 0);
}

TEST_F(ToolkitTest, ChangeIsRaisedForTypedAndProgrammaticChanges) {
    first.Show();
    TextBox* box = first.control<TextBox>("txtSecond");
    int changes = 0;
    box->onChange = [&] { ++changes; };
    // Each typed character raises onChange once, and a single setText raises it once more.
    typeInto(box, QStringLiteral("ab"));
    EXPECT_EQ(changes, 2);
    box->setText(QStringLiteral("xyz"));
    EXPECT_EQ(changes, 3);
}

TEST_F(ToolkitTest, GotFocusSelectsAllByTabByClickAndByTheProgram) {
    first.Show();
    TextBox* one = first.control<TextBox>("txtFirst");
    TextBox* two = first.control<TextBox>("txtSecond");
    for (TextBox* box : {one, two}) {
        box->setText(QStringLiteral("old"));
        box->onGotFocus = [] { SelectAllText(); };
    }
    one->setFocus();
    // OtherFocusReason stands for focus set by the program rather than by Tab or a click.
    two->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(two->selectedText(), QStringLiteral("old")) << "focus set by the program";

    // The Tab order runs txtFirst, txtSecond, cmdGo and back to txtFirst, so two Tabs bring the
    // focus to the first box.
    pressKey(two, Qt::Key_Tab);
    pressKey(first.control<QPushButton>("cmdGo"), Qt::Key_Tab);
    ASSERT_TRUE(one->hasFocus());
    EXPECT_EQ(one->selectedText(), QStringLiteral("old")) << "focus by Tab";

    // A mouse press normally places the cursor and clears a selection. Here the selection made on
    // gaining focus has to survive it.
    click(two);
    EXPECT_EQ(two->selectedText(), QStringLiteral("old")) << "a click must not undo the selection";
    typeInto(two, QStringLiteral("n"));
    EXPECT_EQ(two->text(), QStringLiteral("n")) << "the first key replaces the selected text";
}

TEST_F(ToolkitTest, KeyRulesMoveOnEnterUpperCaseAndFilterWithABeep) {
    // Each rule names a box, whether to upper-case, the allowed character set, and the box Enter
    // moves to. The second box has none of these.
    static constexpr std::array<BoxKeyRule, 2> rules{{
        {"txtFirst", true, charset::Letters, "txtSecond"},
        {"txtSecond", false, nullptr, nullptr},
    }};
    first.Show();
    bindKeyRules(first, rules);
    TextBox* one = first.control<TextBox>("txtFirst");
    TextBox* two = first.control<TextBox>("txtSecond");
    two->setText(QStringLiteral("keep"));
    one->setFocus();
    // "a", "b" and "c" pass and are upper-cased. "7" is not in the letter set, so it is refused
    // with one beep.
    typeInto(one, QStringLiteral("ab7c"));
    EXPECT_EQ(one->text(), QStringLiteral("ABC"));
    EXPECT_EQ(platform.beeps, 1);
    pressKey(one, Qt::Key_Return);
    EXPECT_TRUE(two->hasFocus()) << "Enter moves to the box the rule names";
    EXPECT_EQ(platform.beeps, 2) << "then Enter is refused by the letter set";
    EXPECT_EQ(two->selectedText(), QStringLiteral("keep"));
    typeInto(two, QStringLiteral("x7"));
    EXPECT_EQ(two->text(), QStringLiteral("x7")) << "a box without upper-casing or set";
    // A box whose rule names no next box keeps the focus on Enter and does not beep.
    pressKey(two, Qt::Key_Return);
    EXPECT_TRUE(two->hasFocus());
    EXPECT_EQ(platform.beeps, 2);
}

TEST_F(ToolkitTest, MenuCommandsAndControlsCarryTheirNames) {
    first.Show();
    EXPECT_EQ(first.window()->objectName(), QStringLiteral("frmFirst"));
    EXPECT_EQ(first.control<QAction>("mnuQuit")->text(), QStringLiteral("&Quit"));
    EXPECT_EQ(first.control<QAction>("mnuFile")->text(), QStringLiteral("&File"));
}

TEST_F(ToolkitTest, FormsCentreThemselvesOnTheScreenAtTheirOwnSizeWithTheDesktopsFrame) {
    // The first window shown tells the frame the desktop draws around a window.
    first.Show();
    // The form is loaded and centred before Show, so centring uses its own design size and the
    // frame learned from the first window.
    second.Load();
    second.centre();
    second.Show();
    const QRect screen = second.window()->screen()->availableGeometry();
    const QRect frame = second.window()->frameGeometry();
    EXPECT_NE(frame, second.window()->geometry()) << "the desktop draws a frame";
    EXPECT_NEAR(frame.center().x(), screen.center().x(), 1);
    EXPECT_NEAR(frame.center().y(), screen.center().y(), 1);
    const QSize design(200, 100);
    EXPECT_EQ(second.client()->size(), design);
    // The window's height is the client's height plus the menu bar's height.
    const int menuHeight = second.window()->menuWidget()->sizeHint().height();
    EXPECT_EQ(second.window()->size(), design + QSize(0, menuHeight))
        << "the window is centred at its own size, not at a default one";
}

TEST_F(ToolkitTest, AFormLargerThanTheScreenFitsItAndScrollsToEveryCorner) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The design in pixels is one and a half times the screen. It is multiplied by TwipsPerPixel
    // because ProbeForm takes twips.
    const QSize design = screen.size() * 3 / 2;
    ProbeForm large(QStringLiteral("frmLarge"), design * TwipsPerPixel);
    large.Show();
    large.centre();
    EXPECT_TRUE(screen.contains(large.window()->frameGeometry()))
        << "the window stays within the screen's available area";
    auto* area = qobject_cast<QAbstractScrollArea*>(large.window()->centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(large.client()->size(), design) << "the client keeps its design size";
    // The scroll range plus the visible width equals the content width, so scrolling can reach
    // every edge. The same holds for height below.
    EXPECT_EQ(area->horizontalScrollBar()->maximum() + area->viewport()->width(), design.width());
    EXPECT_EQ(area->verticalScrollBar()->maximum() + area->viewport()->height(), design.height());
    // The local form is not covered by the fixture's TearDown, so it is unloaded here.
    large.Unload();
}

TEST_F(ToolkitTest, AnAreaTakesTheRoomItsContentNeedsWithinTheLimitWithRoomForScrollBars) {
    constexpr int Bar = 15;
    const QSize limit(800, 600);
    const struct {
        QSize content;
        QSize fitted;
    } cases[] = {
        {{400, 300}, {400, 300}},   {{800, 600}, {800, 600}}, {{1000, 300}, {800, 315}},
        {{400, 700}, {415, 600}},   {{790, 700}, {800, 600}}, {{1000, 590}, {800, 600}},
        {{2000, 2000}, {800, 600}},
    };
    // Content wider than the limit is clamped and gains a horizontal bar: 1000x300 becomes
    // 800x(300+15)=800x315, and 400x700 becomes 415x600. Adding a bar can push the other side over
    // the limit: 790x700 gives 805, clamped to 800, and 1000x590 gives 605, clamped to 600.
    for (const auto& c : cases) {
        EXPECT_EQ(fittedSize(c.content, limit, Bar), c.fitted)
            << c.content.width() << "x" << c.content.height();
    }
}

TEST_F(ToolkitTest, ACloseRequestFromTheDesktopGoesToTheFormWhichDecides) {
    first.Show();
    // With no onClose callback set, the form receives the request but does nothing about it.
    closeByDesktop(first.window());
    EXPECT_EQ(first.closeRequests, 1);
    EXPECT_TRUE(first.isVisible()) << "a form that takes no way back stays open";

    // Now the close hook unloads the form and shows another, as the hook may decide.
    first.onClose = [this] {
        first.Unload();
        second.Show();
    };
    closeByDesktop(first.window());
    EXPECT_EQ(first.closeRequests, 2);
    EXPECT_FALSE(first.isLoaded());
    EXPECT_EQ(Form::activeForm(), &second);
}

TEST_F(ToolkitTest, EnterAndKeypadEnterPressTheFocusedButtonAsSpaceDoes) {
    first.Show();
    int presses = 0;
    first.onButton = [&] { ++presses; };
    QPushButton* button = first.control<QPushButton>("cmdGo");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    } keys[] = {{Qt::Key_Return, Qt::NoModifier},
                {Qt::Key_Enter, Qt::KeypadModifier},
                {Qt::Key_Space, Qt::NoModifier}};
    for (const auto& k : keys) {
        // The counter is reset for each key, so each key must press the button exactly once.
        presses = 0;
        button->setFocus();
        pressKey(button, k.key, k.mods);
        EXPECT_EQ(presses, 1) << QKeySequence(k.key).toString().toStdString();
    }
}

TEST_F(ToolkitTest, EnterInABoxGoesToItsKeyPressWhichMayMoveOnToAButtonThatTheNextEnterPresses) {
    first.Show();
    int presses = 0;
    first.onButton = [&] { ++presses; };
    TextBox* box = first.control<TextBox>("txtFirst");
    QPushButton* button = first.control<QPushButton>("cmdGo");
    // The handler only moves the focus on Enter (code 13). It leaves the key otherwise unchanged.
    box->onKeyPress = [button](qint16& code) {
        if (code == 13)
            button->setFocus();
    };
    box->setFocus();
    pressKey(box, Qt::Key_Return);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(presses, 0) << "the box's Enter only moved the focus";
    pressKey(button, Qt::Key_Return);
    EXPECT_EQ(presses, 1);
}

TEST_F(ToolkitTest, MessageBoxesWithoutATitleCarryTheApplicationsTitle) {
    // A message with just an OK button needs no scripted answer.
    MsgBox(QStringLiteral("Hello"));
    // The scripted Yes is used up by the next question, which TearDown's check of the script
    // relies on.
    platform.answer(MsgAnswer::Yes);
    EXPECT_EQ(MsgBox(QStringLiteral("Sure?"), MbYesNoQuestion, QStringLiteral("Ask")),
              MsgAnswer::Yes);
    ASSERT_EQ(platform.messages.size(), 2u);
    // The first box was given no title, so it carries the application's title.
    EXPECT_EQ(platform.messages[0].title, QStringLiteral("Vantrel"));
    EXPECT_EQ(platform.messages[1].title, QStringLiteral("Ask"));
    EXPECT_EQ(platform.messages[1].code, MbYesNoQuestion);
}

} // namespace
} // namespace vantrel::test

/*
 * Builds the workstation's main window and turns keys, clicks and focus changes into calls on
 * views_. A key in the entry field reaches NameKeyDown first and then, character by character,
 * NameCharacter. Enter moves the focus to GLASS, NameFocusOut then runs LookUp, and LookUp shows
 * the horse, appends the text screen to the pane and takes the focus back. Actions started by keys
 * and captions run through RunView, which turns an exception into a message. UseViews and
 * UseWindows belong before the first show, because WindowShown loads the history through views_
 * and places the history window.
 */
#include "main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "banner.h"
#include "click_label.h"
#include "fonts.h"
#include "key_events.h"
#include "name_keys.h"

namespace racelens::workstation {

namespace {

const QColor kFormBackground(255, 253, 248);
const QColor kMoneyGreen(192, 220, 192);
const QColor kTeal(0, 128, 128);
const QColor kGrey(128, 128, 128);
const QColor kBlack(0, 0, 0);
const QColor kAqua(0, 255, 255);

constexpr int kGlassCellHeight = 16;
// Pixels from the main window's left edge to the history window's left edge.
constexpr int kHistoryWindowOffset = 4;

// Sets both roles in all three colour groups, because Qt picks the group from the widget's state:
// with only Active set, the colours would change when the window loses activation. Starting from
// the widget's current palette keeps its other roles.
void SetColours(QWidget& widget, QPalette::ColorRole backgroundRole, const QColor& background,
                QPalette::ColorRole textRole, const QColor& text) {
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, backgroundRole, background);
        palette.setColor(group, textRole, text);
    }
    widget.setPalette(palette);
}

// The field's text as the readers take names: code page 437 bytes, which for
// the characters the field lets through are their ASCII codes.
std::string NameBytes(const QString& text) {
    std::string bytes;
    // Works on UTF-16 units, one byte for each: "K" gives 75, while a unit of 128 or more, such as
    // "é", becomes "?".
    for (QChar c : text)
        bytes += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    return bytes;
}

bool IsWindowSwitch(Qt::FocusReason reason) {
    // The focus leaves or returns with the window itself (another window,
    // a message box, a menu): the field was neither left nor entered.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

// The controls come first because the later steps use nameEdit_ and glass_. At this point views_
// points at defaultViews_, so it can be called through even if UseViews never follows.
TMainForm::TMainForm(MainFormContext context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      state_(context.state),
      screen_(context.screen),
      database_(context.database),
      messages_(context.messages),
      makeDesktopShortcuts_(std::move(context.makeDesktopShortcuts)) {
    setObjectName("MainForm");
    CreateControls();

    // Window creation.
    setAutoFillBackground(true);
    SetColours(*this, QPalette::Window, kFormBackground, QPalette::WindowText, kGrey);
    setWindowTitle(QCoreApplication::applicationFilePath());
    if (makeDesktopShortcuts_) makeDesktopShortcuts_();
    ShowBanner();
    SetGlassColours(PastPerformanceColours());
    state_.horseHistoryMode = true;
    state_.historyWalkIndex = 0;
    state_.historyWalk = false;
    nameEdit_->clear();
    // Posted, so it is handled when events are next processed, not here. KeyActionOf has no case
    // for Shift, so it starts no view.
    PostKeyPress(nameEdit_, Qt::Key_Shift);
}

TMainForm::~TMainForm() {
    // The field goes after the window's own members; the focus changes it
    // sees while it goes are no business of the window's.
    nameEdit_->Detach();
}

// Each control gets the window as parent, and Qt deletes it with the window. Positions are fixed
// pixels within the client area, so a change of size means going through the geometries as well.
void TMainForm::CreateControls() {
    setFixedSize(kClientWidth, kClientHeight);
    setFont(ConsoleFont(12));

    nameEdit_ = new NameEdit(*this, this);
    nameEdit_->setObjectName("NameEdit");
    nameEdit_->setGeometry(4, 4, 440, 43);
    nameEdit_->setFont(EntryFont(32));
    nameEdit_->setFrame(false);
    nameEdit_->setCursor(Qt::PointingHandCursor);
    SetColours(*nameEdit_, QPalette::Base, kBlack, QPalette::Text, kAqua);

    auto label = [this](const char* name, const QString& caption, const QRect& place,
                        const QFont& font, bool moneyGreen) {
        auto* l = new ClickLabel(caption, this);
        l->setObjectName(name);
        l->setGeometry(place);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        if (moneyGreen) {
            l->setAutoFillBackground(true);
            SetColours(*l, QPalette::Window, kMoneyGreen, QPalette::WindowText, kBlack);
        } else {
            SetColours(*l, QPalette::Window, kFormBackground, QPalette::WindowText, kBlack);
        }
        return l;
    };

    orient_ = label("ORIENT", "[orient]", {444, 4, 180, 45}, ConsoleFont(24), false);
    alternateView_ = label("AlternateView", "0", {630, 10, 30, 30}, ConsoleFont(16, true), true);
    hardCopy_ = label("HardCopyLabel", "PRINT", {675, 10, 90, 30}, ConsoleFont(24), true);

    glass_ = new QPlainTextEdit(this);
    glass_->setObjectName("GLASS");
    glass_->setGeometry(0, 51, 972, 411);
    glass_->setReadOnly(true);
    glass_->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    glass_->setLineWrapMode(QPlainTextEdit::NoWrap);
    glass_->setFrameShape(QFrame::NoFrame);
    glass_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    glass_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The 24 screen rows at kGlassCellHeight take 24 * 16 = 384 pixels; the document margins of 2
    // above and below make 388, within the pane's height of 411.
    glass_->setFont(ScreenFont(kGlassCellHeight));
    glass_->document()->setDocumentMargin(2);
    glass_->viewport()->setCursor(Qt::ForbiddenCursor);
    // A scroll area receives its mouse events on the viewport, so the filter for the help window
    // has to sit there and not on glass_.
    glass_->viewport()->installEventFilter(this);

    const int lefts[] = {35, 275, 515, 755};
    ClickLabel* webLinks =
        label("WebLinkLabel", "Web Links", {lefts[0], 477, 180, 60}, ConsoleFont(19, true), true);
    ClickLabel* books =
        label("ChartLabel", "PDF Resources", {lefts[1], 477, 180, 60}, ConsoleFont(19, true), true);
    ClickLabel* trainer =
        label("TrainerLabel", "TRAINER", {lefts[2], 477, 180, 60}, ConsoleFont(21, true), true);
    ClickLabel* jockey =
        label("JockeyLabel", "JOCKEY", {lefts[3], 477, 180, 60}, ConsoleFont(21, true), true);
    // Each function key's caption at the bottom-left corner of its label.
    ClickLabel* f9 = label("f9label", "F9 ", {lefts[0], 522, 30, 15}, ConsoleFont(13), true);
    ClickLabel* f10 = label("f10label", "F10", {lefts[1], 522, 30, 15}, ConsoleFont(13), true);
    ClickLabel* f11 = label("f11label", "F11", {lefts[2], 522, 30, 12}, ConsoleFont(13), true);
    ClickLabel* f12 = label("f12label", "F12", {lefts[3], 522, 30, 15}, ConsoleFont(13), true);

    // The action is kept as a member pointer and views_ is read at the click, not now. Captions
    // wired here therefore reach the object that a later UseViews sets.
    auto view = [this](void (Views::*action)()) {
        return [this, action] { RunView([this, action] { (views_->*action)(); }); };
    };
    webLinks->onClick = f9->onClick = view(&Views::OpenWebLink);
    books->onClick = f10->onClick = view(&Views::OpenConditionBook);
    trainer->onClick = f11->onClick = [this] { TrainerButtonClick(); };
    jockey->onClick = f12->onClick = [this] { JockeyButtonClick(); };
    hardCopy_->onClick = [this] { HardCopyClick(); };
    alternateView_->onClick = [this] { AlternateViewClick(); };
    orient_->onClick = [this] { OrientClick(); };

    // Hidden buttons: they exist so that keys can run their click actions.
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setVisible(false);
        b->setEnabled(false);
        return b;
    };
    button("ChartButton", "CHART");
    connect(button("TrainerButton", "TRAINER"), &QPushButton::clicked, this,
            [this] { TrainerButtonClick(); });
    connect(button("JockeyButton", "JOCKEY"), &QPushButton::clicked, this,
            [this] { JockeyButtonClick(); });

    nameEdit_->setFocus(Qt::OtherFocusReason);
}

// Needs at least 24 lines from StartupBanner, as entries 1 to 23 are read without a bounds check.
// Entry 0 appears in GLASS only; the text screen's rows are numbered from 1.
void TMainForm::ShowBanner() {
    const std::vector<std::string> banner = StartupBanner(state_.lastChartDayText);
    glass_->clear();
    AppendLines(*glass_, banner);
    // The text screen holds the banner too, so that printing it right after
    // start-up prints the banner.
    for (int r = 1; r <= 23; ++r)
        screen_.SetRow(r, banner[static_cast<size_t>(r)]);
    screen_.SetRow(24, "");
}

void TMainForm::UseWindows(QWidget* helpWindow, QWidget* historyWindow) {
    helpWindow_ = helpWindow;
    historyWindow_ = historyWindow;
}

QLineEdit& TMainForm::nameEdit() {
    return *nameEdit_;
}

// The text is set before Enter is posted, so NameKeyDown finds the field filled and lets the key
// through to the lookup; with an empty name, Enter may open the history window instead. The "\r"
// is needed because NameEdit filters the event's text, and a press without text never reaches
// NameCharacter.
void TMainForm::ShowHorseByName(const std::string& name) {
    nameEdit_->setText(PaneText(name));
    PostKeyPress(nameEdit_, Qt::Key_Return, QStringLiteral("\r"));
}

void TMainForm::SetGlassColours(const PaneColours& colours) {
    SetPaneColours(*glass_, colours);
}

void TMainForm::AppendScreenToGlass() {
    AppendScreen(*glass_, screen_);
}

void TMainForm::ReplaceGlassWithScreen() {
    ReplaceWithScreen(*glass_, screen_);
}

void TMainForm::TrainerButtonClick() {
    RunView([this] { views_->ShowTrainerView(); });
}

void TMainForm::JockeyButtonClick() {
    RunView([this] { views_->ShowJockeyView(); });
}

// Runs the view synchronously and returns normally even if it threw a std::exception, so callers
// carry on with their remaining steps after a failure. It also keeps such exceptions from passing
// through Qt's event handling.
void TMainForm::RunView(const std::function<void()>& view) {
    try {
        view();
    } catch (const std::exception& e) {
        messages_.Error(e.what());
    }
}

// Returning true ends the key here, so none of its characters are filtered or typed. False lets
// the key's text go on to NameCharacter, which for Enter means the lookup.
bool TMainForm::NameKeyDown(int virtualKey) {
    switch (KeyActionOf(virtualKey)) {
        case KeyAction::kHistoryWindow: {
            const std::string first = views_->FirstHistoryEntry();
            // The history window opens only for an empty field, with showCurrentHorse off and a
            // first entry that does not begin with "@"; rfind from position 0 tests just that
            // start. If the field is empty but another condition fails, Enter goes on and looks up
            // the empty name.
            if (state_.showCurrentHorse || first.rfind('@', 0) == 0 || !nameEdit_->text().isEmpty())
                return false;
            // Read before the flag is set, so the view learns whether this is the first opening
            // since WindowShown cleared the flag. A failed opening still counts as the first.
            const bool firstShowing = !state_.historyWindowShownOnce;
            state_.historyWindowShownOnce = true;
            RunView([this, firstShowing] { views_->OpenHistoryWindow(firstShowing); });
            // The history window posts its own Enter with the chosen horse;
            // that one does the lookup, this one ends here.
            return true;
        }
        case KeyAction::kHomeMessage:
            messages_.Message("[HOME]");
            break;
        case KeyAction::kLeft:
            RunView([this] {
                state_.horseHistoryMode ? views_->WalkBack() : views_->PreviousRaceOfCard();
            });
            break;
        case KeyAction::kRight:
            RunView([this] {
                state_.horseHistoryMode ? views_->WalkForward() : views_->NextRaceOfCard();
            });
            break;
        case KeyAction::kUp:
            RunView([this] { views_->RaceListUp(); });
            break;
        case KeyAction::kDown:
            RunView([this] { views_->RaceListDown(); });
            break;
        case KeyAction::kPrinterSetup:
            RunView([this] { views_->PrinterSetup(); });
            break;
        case KeyAction::kPrint:
            RunView([this] { views_->PrintScreen(); });
            break;
        case KeyAction::kChartBrowser:
            RunView([this] { views_->ShowChartBrowser(); });
            break;
        case KeyAction::kWebLinks:
            RunView([this] { views_->OpenWebLink(); });
            break;
        case KeyAction::kConditionBooks:
            RunView([this] { views_->OpenConditionBook(); });
            break;
        case KeyAction::kTrainerView:
            TrainerButtonClick();
            break;
        case KeyAction::kJockeyView:
            JockeyButtonClick();
            break;
        case KeyAction::kNone:
            break;
    }
    return false;
}

// Returns whether the field takes the character. The reference is rewritten only on true, as when
// "k" comes back as "K".
bool TMainForm::NameCharacter(char32_t& character) {
    const FilteredCharacter filtered = FilterCharacter(character);
    switch (filtered.action) {
        case CharacterAction::kDrop:
            return false;
        case CharacterAction::kLookUp: {
            // Leaving the field starts the lookup. Where the focus cannot
            // move now (the window is not the active one) the lookup runs
            // all the same.
            const int before = lookups_;
            glass_->setFocus(Qt::OtherFocusReason);
            // The count tells whether the focus change already ran LookUp. Testing the focus would
            // not, since LookUp ends by giving it back to the field. Without the test, one Enter
            // would look up twice in an active window.
            if (lookups_ == before) LookUp();
            return false;
        }
        case CharacterAction::kCloseWindow:
            close();
            return false;
        case CharacterAction::kTabMessage:
            messages_.Message("TAB");
            break;
        case CharacterAction::kPass:
            break;
    }
    character = filtered.character;
    return true;
}

// Entering the field starts a fresh name, but a half-typed one survives a message box or a switch
// to another window.
void TMainForm::NameFocusIn(Qt::FocusReason reason) {
    if (!IsWindowSwitch(reason)) nameEdit_->clear();
}

// Any other way of leaving the field looks up what it holds, a click on GLASS included.
void TMainForm::NameFocusOut(Qt::FocusReason reason) {
    if (!IsWindowSwitch(reason)) LookUp();
}

void TMainForm::LookUp() {
    // The window may still send focus changes after closeEvent has closed the database; they must
    // not start a read.
    if (closed_) return;
    ++lookups_;
    SetColours(*nameEdit_, QPalette::Base, kBlack, QPalette::Text, kAqua);
    const std::string name = UpperText(NameBytes(nameEdit_->text()));
    nameEdit_->setText(PaneText(name));
    // The name is held in a local, so the lookup does not depend on the field's text staying
    // unchanged. If the view fails, the steps below still run and GLASS receives whatever the text
    // screen then holds.
    RunView([this, &name] { views_->ShowHorse(name); });
    state_.showCurrentHorse = false;
    SetGlassColours(PastPerformanceColours());
    AppendScreenToGlass();
    nameEdit_->clear();
    // Puts the field back in focus for the next name; without it the focus would stay on GLASS,
    // where keys bypass the filter.
    nameEdit_->setFocus(Qt::OtherFocusReason);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window gets a show event each time it is shown again, but the history must be loaded and
    // the window placed only once.
    if (shown_) return;
    shown_ = true;
    // The window show runs as the message loop takes over, once.
    QMetaObject::invokeMethod(
        this, [this] { WindowShown(); }, Qt::QueuedConnection);
}

// The order matters: the window takes its final place before its frame is read to position the
// history window, and the resources folder is made before the history is loaded.
void TMainForm::WindowShown() {
    PlaceOnScreen(state_.orientation);
    CreateResourcesFolder(state_.folders);
    RunView([this] { views_->LoadHistory(); });
    // Only the horizontal position changes: with the main window's left edge at 475 the history
    // window moves to 479 and keeps its top.
    if (historyWindow_ != nullptr)
        historyWindow_->move(frameGeometry().left() + kHistoryWindowOffset,
                             historyWindow_->frameGeometry().top());
    state_.historyWindowShownOnce = false;
}

// Centres the window horizontally and puts it at the top of the screen, or halfway between the top
// and the centred position. On a 1920 by 1080 screen at (0, 0), a frame of 970 by 590 gets left
// 475 and centred top 245, so it ends at top 122 or 0. Adding the area's own left and top keeps it
// on the right screen when there are several.
void TMainForm::PlaceOnScreen(bool halfway) {
    const QScreen* place = screen();
    if (place == nullptr) return;
    const QRect area = place->geometry();
    const QSize frame = frameGeometry().size();
    const int left = area.left() + (area.width() - frame.width()) / 2;
    const int centredTop = area.top() + (area.height() - frame.height()) / 2;
    move(left, centredTop);
    // Pending events, user input among them, are handled inside this call, so other handlers of
    // the window can run before the move below.
    QCoreApplication::processEvents();
    move(left, halfway ? area.top() + (centredTop - area.top()) / 2 : area.top());
    QCoreApplication::processEvents();
}

void TMainForm::OrientClick() {
    state_.orientation = !state_.orientation;
    PlaceOnScreen(state_.orientation);
}

void TMainForm::AlternateViewClick() {
    // Cycles 0, 1, 2, 3 and back to 0.
    state_.alternateViewMode = static_cast<uint8_t>((state_.alternateViewMode + 1) % 4);
    alternateView_->setText(QString::number(state_.alternateViewMode));
}

void TMainForm::HardCopyClick() {
    SetColours(*hardCopy_, QPalette::Window, kTeal, QPalette::WindowText, kBlack);
    // Paints at once, because PrintScreen runs before control returns to the event loop; a queued
    // update would be painted only after the colour had been set back.
    hardCopy_->repaint();
    RunView([this] { views_->PrintScreen(); });
    SetColours(*hardCopy_, QPalette::Window, kMoneyGreen, QPalette::WindowText, kBlack);
}

// Shows the help window, centred on this one, while a mouse button is held on GLASS. Without a
// help window, presses have no such effect.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == glass_->viewport() && helpWindow_ != nullptr) {
        if (event->type() == QEvent::MouseButtonPress) {
            helpWindow_->setWindowTitle("HELP");
            QRect place = helpWindow_->frameGeometry();
            place.moveCenter(frameGeometry().center());
            helpWindow_->move(place.topLeft());
            helpWindow_->show();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            helpWindow_->setWindowTitle("OKAY");
            helpWindow_->close();
        }
    }
    // The event is passed on, so GLASS still handles the mouse itself.
    return QWidget::eventFilter(watched, event);
}

// Saving comes first because it can fail and keep the window open; nothing has been closed by
// then. A repeated close is accepted without saving or calling onClosed again.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    try {
        views_->SaveHistory();
    } catch (const std::exception& e) {
        // The history stays unsaved and the window open, files and all.
        messages_.Error(e.what());
        event->ignore();
        return;
    }
    database_.Close();
    // Set before onClosed, so that a close request made from that callback takes the short way out
    // above.
    closed_ = true;
    event->accept();
    if (onClosed) onClosed();
}

}  // namespace racelens::workstation

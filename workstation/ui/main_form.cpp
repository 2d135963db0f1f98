#include "ui/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include "core/banner.h"
#include "core/name_filter.h"
#include "core/racing_database.h"
#include "io_error.h"
#include "ui/click_label.h"
#include "ui/colours.h"
#include "ui/control_name.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"
#include "ui/key_events.h"
#include "ui/key_table.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

// The terminal font's cells: 80 of them fill the pane's width.
constexpr int kGlassCellHeight = 16;
constexpr int kGlassCellWidth = 12;

// The field's text as the readers take names: code page 437 bytes, which for
// the characters the field lets through are their ASCII codes.
std::string NameBytes(const QString& text) {
    std::string bytes;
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

TMainForm::TMainForm(MainFormContext context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      commands_(context.commands),
      screen_(context.screen),
      lastChartDayText_(std::move(context.lastChartDayText)),
      messages_(context.messages),
      makeDesktopShortcuts_(std::move(context.makeDesktopShortcuts)) {
    setObjectName("MainForm");
    CreateControls();

    // Window creation.
    setAutoFillBackground(true);
    SetWidgetColours(*this, {{QPalette::Window, kFormBackground}, {QPalette::WindowText, kGrey}});
    setWindowTitle(QCoreApplication::applicationFilePath());
    if (makeDesktopShortcuts_) makeDesktopShortcuts_();
    ShowBanner();
    SetColours(kPastPerformanceColours);
    nameEdit_->clear();
    PostKeyPress(nameEdit_, Qt::Key_Shift);
}

TMainForm::~TMainForm() {
    // The field goes after the window's own members; the focus changes it
    // sees while it goes are no business of the window's.
    nameEdit_->Detach();
}

void TMainForm::CreateControls() {
    setFixedSize(kClientWidth, kClientHeight);
    setFont(ConsoleFont(12));

    nameEdit_ = new NameEdit(*this, this);
    NameControl(*nameEdit_, "NameEdit", "Horse name");
    nameEdit_->setGeometry(4, 4, 440, 43);
    nameEdit_->setFont(EntryFont(32));
    nameEdit_->setFrame(false);
    nameEdit_->setCursor(Qt::PointingHandCursor);
    SetWidgetColours(*nameEdit_, {{QPalette::Base, kBlack}, {QPalette::Text, kAqua}});

    auto label = [this](const char* name, const QString& caption, const QRect& place,
                        const QFont& font, bool moneyGreen) {
        auto* l = new ClickLabel(caption, this);
        l->setObjectName(name);
        l->setGeometry(place);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        if (moneyGreen) {
            l->setAutoFillBackground(true);
            SetWidgetColours(*l, {{QPalette::Window, kMoneyGreen}, {QPalette::WindowText, kBlack}});
        } else {
            SetWidgetColours(*l,
                             {{QPalette::Window, kFormBackground}, {QPalette::WindowText, kBlack}});
        }
        return l;
    };

    orient_ = label("ORIENT", "[orient]", {444, 4, 180, 45}, ConsoleFont(24), false);
    alternateView_ = label("AlternateView", "0", {630, 10, 30, 30}, ConsoleFont(16, true), true);
    hardCopy_ = label("HardCopyLabel", "PRINT", {675, 10, 90, 30}, ConsoleFont(24), true);

    glass_ = new GlassPane(this);
    NameControl(*glass_, "GLASS", "Past performances");
    glass_->setGeometry(0, 51, 972, 411);
    glass_->setFocusPolicy(Qt::ClickFocus);  // no tab stop
    glass_->setFrameShape(QFrame::NoFrame);
    glass_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    glass_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A right press opens no menu: a menu takes the mouse, and the release
    // that closes the help window would never come.
    glass_->setContextMenuPolicy(Qt::PreventContextMenu);
    glass_->setFont(ScreenFont(kGlassCellHeight, kGlassCellWidth));
    glass_->viewport()->setCursor(Qt::ForbiddenCursor);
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

    auto command = [this](Command c) { return [this, c] { RunCommand(c); }; };
    webLinks->onClick = f9->onClick = command(Command::kWebLinks);
    books->onClick = f10->onClick = command(Command::kConditionBooks);
    trainer->onClick = f11->onClick = command(Command::kTrainerView);
    jockey->onClick = f12->onClick = command(Command::kJockeyView);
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
            command(Command::kTrainerView));
    connect(button("JockeyButton", "JOCKEY"), &QPushButton::clicked, this,
            command(Command::kJockeyView));

    nameEdit_->setFocus(Qt::OtherFocusReason);
}

void TMainForm::ShowBanner() {
    const std::vector<std::string> banner = StartupBanner(lastChartDayText_);
    glass_->ReplaceLines(banner);
    // The text screen holds the banner too, so that printing it right after
    // start-up prints the banner.
    for (int r = 1; r <= 23; ++r)
        screen_.SetRow(r, banner[static_cast<size_t>(r)]);
    screen_.SetRow(24, "");
}

QLineEdit& TMainForm::nameEdit() {
    return *nameEdit_;
}

void TMainForm::LookUpName(const std::string& name) {
    nameEdit_->setText(PaneText(name));
    PostKeyPress(nameEdit_, Qt::Key_Return, QStringLiteral("\r"));
}

void TMainForm::SetColours(const PaneColours& colours) {
    SetPaneColours(*glass_, colours);
}

void TMainForm::AppendScreen() {
    workstation::AppendScreen(*glass_, screen_);
}

void TMainForm::ReplaceWithScreen() {
    workstation::ReplaceWithScreen(*glass_, screen_);
}

bool TMainForm::RunCommand(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const IoError& e) {
        messages_.Error(RunningFailureText(e));
        return false;
    } catch (const std::exception& e) {
        messages_.Error(e.what());
        return false;
    }
}

bool TMainForm::RunCommand(Command command) {
    bool ends = false;
    RunCommand([&] { ends = commands_.Run(command); });
    return ends;
}

bool TMainForm::NameKeyDown(int key) {
    if (key == Qt::Key_Home) {
        messages_.Message("[HOME]");
        return false;
    }
    const std::optional<Command> command = CommandOfKey(key);
    if (!command) return false;
    // Enter opens the history window only in an empty field; otherwise the
    // character filter takes it on to the lookup.
    if (*command == Command::kHistoryWindow && !nameEdit_->text().isEmpty()) return false;
    return RunCommand(*command);
}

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

void TMainForm::NameFocusIn(Qt::FocusReason reason) {
    if (!IsWindowSwitch(reason)) nameEdit_->clear();
}

void TMainForm::NameFocusOut(Qt::FocusReason reason) {
    if (!IsWindowSwitch(reason)) LookUp();
}

void TMainForm::LookUp() {
    if (closed_) return;
    ++lookups_;
    SetWidgetColours(*nameEdit_, {{QPalette::Base, kBlack}, {QPalette::Text, kAqua}});
    const std::string name = UpperText(NameBytes(nameEdit_->text()));
    nameEdit_->setText(PaneText(name));
    // A page that failed half-way never reaches the pane.
    // The view appends its page to the pane; one that failed half-way never
    // reaches it.
    RunCommand([&] { commands_.RunLookUp({name, alternateViewMode_}); });
    nameEdit_->clear();
    nameEdit_->setFocus(Qt::OtherFocusReason);
}

void TMainForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    // The window show runs as the message loop takes over, once.
    QMetaObject::invokeMethod(
        this, [this] { WindowShown(); }, Qt::QueuedConnection);
}

void TMainForm::WindowShown() {
    PlaceOnScreen(orientation_);
    RunCommand([this] { commands_.RunWindowShown(); });
}

void TMainForm::PlaceOnScreen(bool halfway) {
    const QScreen* place = screen();
    if (place == nullptr) return;
    const QRect area = place->geometry();
    const QSize frame = frameGeometry().size();
    const int left = area.left() + (area.width() - frame.width()) / 2;
    const int centredTop = area.top() + (area.height() - frame.height()) / 2;
    move(left, centredTop);
    QCoreApplication::processEvents();
    move(left, halfway ? area.top() + (centredTop - area.top()) / 2 : area.top());
    QCoreApplication::processEvents();
}

void TMainForm::OrientClick() {
    orientation_ = !orientation_;
    PlaceOnScreen(orientation_);
}

void TMainForm::AlternateViewClick() {
    alternateViewMode_ = (alternateViewMode_ + 1) % 4;
    alternateView_->setText(QString::number(alternateViewMode_));
}

void TMainForm::HardCopyClick() {
    SetWidgetColours(*hardCopy_, {{QPalette::Window, kTeal}, {QPalette::WindowText, kBlack}});
    hardCopy_->repaint();
    RunCommand(Command::kPrint);
    SetWidgetColours(*hardCopy_, {{QPalette::Window, kMoneyGreen}, {QPalette::WindowText, kBlack}});
}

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
    return QWidget::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // A step that refuses (the history cannot be saved, say) keeps the
    // window open, files and all.
    bool close = false;
    if (!RunCommand([&] { close = commands_.RunClose(); }) || !close) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
    if (onClosed) onClosed();
}

}  // namespace racelens::workstation

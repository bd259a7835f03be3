#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>

#include "audio_output.h"
#include "command_ids.h"
#include "controller_input.h"
#include "dialogs/message_box_buttons.h"
#include "game_clock.h"
#include "help_window.h"
#include "memory_store.h"
#include "menu_layout.h"
#include "menu_style.h"
#include "paint_item_pictures.h"
#include "paint_items.h"
#include "qt_dialog.h"
#include "qt_message_box.h"
#include "readable_name.h"
#include "session/replay_file.h"
#include "theatre/best_games.h"
#include "theatre/practice_rewind.h"
#include "theatre/replay_theatre.h"
#include "theatre_bar.h"
#include "window_place.h"
#include "window_settings.h"

namespace coilrun {

namespace {

constexpr int kPadPollMs = 16;
constexpr int kAudioRestMs = 10000;
// How often, and how many times, a window just shown looks for the frame the window manager
// gives it: a window manager may take a while, and without one no frame comes.
constexpr int kFramingPollMs = 50;
constexpr int kFramingPolls = 30;

// The watcher's keys while a replay is shown.
std::optional<TheatreKey> TheatreKeyOf(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Space:
            return TheatreKey::PlayPause;
        case Qt::Key_Home:
            return TheatreKey::ToStart;
        case Qt::Key_End:
            return TheatreKey::ToEnd;
        case Qt::Key_Left:
            return TheatreKey::Back;
        case Qt::Key_Right:
            return TheatreKey::Forward;
        case Qt::Key_Comma:
            return TheatreKey::TickBack;
        case Qt::Key_Period:
            return TheatreKey::TickOn;
        case Qt::Key_Minus:
        case Qt::Key_BracketLeft:
            return TheatreKey::Slower;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_BracketRight:
            return TheatreKey::Faster;
        case Qt::Key_Escape:
            return TheatreKey::StopWatching;
        case Qt::Key_P:
            return TheatreKey::PlayFromHere;
        default:
            return std::nullopt;
    }
}

QCursor Scaled(const QImage& picture, QPoint hotSpot, int scale) {
    return QCursor(QPixmap::fromImage(Enlarged(picture, scale)), hotSpot.x() * scale,
                   hotSpot.y() * scale);
}

}  // namespace

// How long a replay shows its start-up About box.
constexpr int kReplayAboutMs = 1500;

// A system menu and a minimise box; no maximise box and no sizing border.
constexpr Qt::WindowFlags kMainWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

MainWindow::MainWindow(const Artwork& art, RecordStore& records, const MainWindowOptions& options)
    : QMainWindow(nullptr, kMainWindowFlags),
      art_(art),
      options_(options),
      painter_(art),
      view_(new ScreenView(painter_.Screen(), options.scale, this)),
      session_(*this, records),
      audio_(std::make_unique<AudioOutput>()),
      place_(options.place) {
    setWindowTitle(QStringLiteral("Coilrun"));
    setWindowIcon(art.Icon());
    // Posted commands and repaints run from the event loop, a modal window's too.
    session_.pump.SetWake([this] {
        QMetaObject::invokeMethod(
            this, [this] { session_.pump.Settle(); }, Qt::QueuedConnection);
    });
    setCentralWidget(view_);
    // The theatre's strip stands below the game, outside it, while a replay is watched.
    auto* holder = new QToolBar(this);
    holder->setMovable(false);
    holder->setFloatable(false);
    holder->setContextMenuPolicy(Qt::PreventContextMenu);
    holder->setStyleSheet(
        QStringLiteral("QToolBar { border: 0; padding: 0; margin: 0; spacing: 0; }"));
    theatreBar_ = new TheatreBar(options.scale, holder);
    holder->addWidget(theatreBar_);
    addToolBar(Qt::BottomToolBarArea, holder);
    holder->hide();
    theatreHolder_ = holder;
    rewindClock_.setTimerType(Qt::PreciseTimer);
    connect(&rewindClock_, &QTimer::timeout, this, [this] {
        if (rewind_) {
            rewind_->Rewind(theatreTime_.elapsed());
        }
    });
    theatreClock_.setSingleShot(true);
    theatreClock_.setTimerType(Qt::PreciseTimer);
    connect(&theatreClock_, &QTimer::timeout, this, [this] {
        if (replaying_ && theatre_) {
            theatre_->Wake(theatreTime_.elapsed());
        }
    });
    if (options.practice) {
        rewind_ = std::make_unique<PracticeRewind>(session_);
        setWindowTitle(QStringLiteral("Coilrun (Practice)"));
        theatreTime_.start();
        qApp->installEventFilter(this);
    }
    setAcceptDrops(true);
    BuildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    view_->onScaleChanged = [this] {
        theatreBar_->SetScale(view_->Scale());
        ControlsChanged();
    };
    // F11 belongs to the window, never to the game.
    auto* fullscreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullscreen, &QShortcut::activated, this, [this] { SetFullscreen(!IsFullscreen()); });
    // The window's size: keys no mode of the game takes. Plus is Shift and = on many
    // keyboards, so Ctrl and = counts too, as on the keypad.
    const auto onKeys = [this](std::initializer_list<QKeySequence> keys, auto act) {
        for (const QKeySequence& key : keys) {
            auto* shortcut = new QShortcut(key, this);
            connect(shortcut, &QShortcut::activated, this, act);
        }
    };
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)},
           [this] { ChangeScale(view_->Scale() + 1); });
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)},
           [this] { ChangeScale(view_->Scale() - 1); });
    onKeys({QKeySequence(Qt::CTRL | Qt::Key_0),
            QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)},
           [this] { DefaultScaleAgain(); });

    replaying_ = !options_.replay.empty();
    if (replaying_) {
        // A replay brings every event itself; the player only watches.
        menuBar()->setEnabled(false);
        view_->PauseButton().setEnabled(false);
    } else {
        TakePlayersInput();
    }

    mainClock_.setTimerType(Qt::PreciseTimer);
    powerClock_.setTimerType(Qt::PreciseTimer);
    connect(&mainClock_, &QTimer::timeout, this, [this] { session_.shell.MainTick(); });
    connect(&powerClock_, &QTimer::timeout, this, [this] {
        session_.shell.PowerTick();
        // Rides on a wake-up the game makes anyway.
        if (pads_ && !pads_->HasPads()) {
            PollPads();
        }
    });
    audioRest_.setSingleShot(true);
    audioRest_.setTimerType(Qt::VeryCoarseTimer);
    connect(&audioRest_, &QTimer::timeout, this, [this] { audio_->Rest(); });
}

void MainWindow::TakePlayersInput() {
    if (tookInput_) {
        return;
    }
    tookInput_ = true;
    view_->onKey = [this](int virtualKey) { session_.shell.KeyDown(virtualKey); };
    view_->onLeftClick = [this](int x, int y) { session_.shell.Click(x, y); };
    connect(&view_->PauseButton(), &QPushButton::clicked, this,
            [this] { session_.shell.Command(kCmdPauseButton, kNotifyClicked); });
    menuBar()->setEnabled(true);
    view_->PauseButton().setEnabled(true);
    pads_ = std::make_unique<ControllerInput>();
    connect(&padClock_, &QTimer::timeout, this, [this] { PollPads(); });
    PollPads();  // the pads plugged in already
}

void MainWindow::StopReplay(const std::string& message) {
    StopWatching();
    ShowMessage(message, kMbOk | kMbIconExclamation);
}

void MainWindow::StopWatching() {
    if (!replaying_) {
        return;
    }
    replaying_ = false;
    theatreClock_.stop();
    qApp->removeEventFilter(this);
    theatreHolder_->hide();
    session_.shell.KeepHighScoresInMemory(keptInMemoryOnly_);
    // From here the windows nest as the game nests them.
    session_.modals.Forgive();
    // The replay's windows open now are the player's to answer.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<QtDialog*>(widget);
            dialog != nullptr && dialog->isVisible()) {
            dialog->TakeInput();
        }
    }
    TakePlayersInput();
    setWindowTitle(QStringLiteral("Coilrun"));
    // Also when watching stopped inside a dialog: the player closes it, and the ticks
    // arrive inside its loop meanwhile, as in any game.
    mainClock_.start(session_.shell.MainClockMs());
    powerClock_.start(kPowerTickMs);
}

void MainWindow::StartWatching(std::vector<ScriptStep> steps, int version) {
    replaying_ = true;
    menuBar()->setEnabled(false);
    view_->PauseButton().setEnabled(false);
    mainClock_.stop();
    powerClock_.stop();
    // The replay's high scores stay in memory: watching never writes the table.
    keptInMemoryOnly_ = session_.shell.HighScores().inMemoryOnly;
    session_.shell.KeepHighScoresInMemory(true);
    stageRecords_ = std::make_unique<MemoryStore>();
    const HighScoreImage table = TableImage(session_.shell.HighScores().table);
    stageRecords_->Write("COILRUN.HI", table);
    theatre_ = std::make_unique<ReplayTheatre>(session_, std::move(steps), version, *stageRecords_);
    ReplayTheatre& theatre = *theatre_;
    theatre.wakeIn = [this](std::int64_t ms) {
        theatreClock_.start(static_cast<int>(std::clamp<std::int64_t>(ms, 0, 1 << 30)));
    };
    theatre.closeInnermostWindow = [this] {
        const OpenWindow open = session_.modals.Innermost();
        if (auto* dialog = dynamic_cast<QtDialog*>(open.dialog)) {
            dialog->EndDialog(0);
        } else if (open.messageBox != nullptr) {
            open.messageBox->Answer(ButtonsOf(open.messageBox->Style()).Least());
        }
    };
    theatre.changed = [this] { TheatreChanged(); };
    theatre.stopWatching = [this] { StopWatching(); };
    theatre.playFromHere = [this](const std::string& recorded, std::int64_t timeMs) {
        PlayFromHere(recorded, timeMs);
    };
    theatre.stopped = [this](const std::string& message) { StopReplay(message); };
    theatreBar_->onPlayPause = [this] {
        theatre_->Press(TheatreKey::PlayPause, theatreTime_.elapsed());
    };
    theatreBar_->onSeek = [this](double at) { theatre_->SeekAlong(at, theatreTime_.elapsed()); };
    theatreBar_->SetScale(view_->Scale());
    theatreHolder_->show();
    qApp->installEventFilter(this);
    theatreTime_.start();
    theatre.Begin(theatreTime_.elapsed());
}

void MainWindow::PlayFromHere(const std::string& recorded, std::int64_t timeMs) {
    StopWatching();
    rewind_ = std::make_unique<PracticeRewind>(session_);
    session_.GoOnFrom(recorded, [this] { return SessionTime(); });
    clockOffset_ = timeMs - static_cast<std::int64_t>(sessionClock_.elapsed());
    setWindowTitle(QStringLiteral("Coilrun (Practice)"));
    qApp->installEventFilter(this);
}

void MainWindow::TheatreChanged() {
    if (!replaying_ || !theatre_) {
        return;
    }
    ControlsChanged();
    theatreBar_->Show(theatre_->Strip(theatreTime_.elapsed()));
    setWindowTitle(theatre_->AtEnd() ? QStringLiteral("Coilrun (replay ended)")
                                     : QStringLiteral("Coilrun"));
}

namespace {

// The one local file a drag brings, if that is what it brings.
std::optional<QString> DroppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile()) {
        return std::nullopt;
    }
    return data->urls().front().toLocalFile();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (DroppedFile(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DroppedFile(event->mimeData());
    if (!path) {
        return;
    }
    event->acceptProposedAction();
    // Refused here as the command line would refuse it, so the player reads why.
    const ReplayFile file = ReadReplayFile(path->toStdString());
    if (!file.problem.empty()) {
        ReportFileError(file.problem);
        return;
    }
    const QString folder = QString::fromStdString(
        std::filesystem::path(session_.shell.HighScores().fileName).parent_path().string());
    const QStringList arguments{QStringLiteral("--replay"),   *path,
                                QStringLiteral("--scale"),    QString::number(view_->Scale()),
                                QStringLiteral("--data-dir"), folder};
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments)) {
        ReportFileError(path->toStdString() + ": the replay cannot be shown, " +
                        "Coilrun cannot be started again");
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (rewind_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Backspace || QApplication::activeModalWidget() != nullptr) {
            return false;
        }
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) {
                HoldRewind();
            } else {
                ReleaseRewind();
            }
        }
        return true;
    }
    if (!replaying_ || !theatre_) {
        return QMainWindow::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F11) {
                return false;
            }
            if (event->type() == QEvent::KeyPress) {
                if (const std::optional<TheatreKey> action = TheatreKeyOf(key->key())) {
                    theatre_->Press(*action, theatreTime_.elapsed());
                }
            }
            // While watching, the game's keys do not steer, nor do the replay's windows.
            return true;
        }
        default:
            return false;
    }
}

MainWindow::~MainWindow() {
    EndRecording();
}

void MainWindow::Start(std::int64_t secondsSinceEpoch) {
    if (!options_.storageProblem.empty()) {
        ReportFileError(options_.storageProblem);
        quietHighScoreErrors_ = true;
    }
    // A replay that carries its records has those of start-up in place before it starts.
    // The theatre starts past them.
    session_.PlayReplay(options_.replayVersion, options_.replay);
    // Opened before the start-up About box and without waiting: what cannot be recorded into
    // is told at once, and a named pipe nobody reads cannot hold the game before any window.
    if (!options_.recordPath.empty()) {
        recording_ = std::make_unique<RecordingFile>(options_.recordPath, kReplayHeader);
        if (const FileResult& problem = recording_->Problem()) {
            TellRecordingLost(*problem, "this session is not recorded");
            recording_.reset();
        }
    }
    session_.StartAt(secondsSinceEpoch);
    if (recording_) {
        recording_->failed = [this](const FileError& error) {
            TellRecordingLost(error, "the recording stops here, without the rest of this session");
        };
        if (!rewind_) {
            session_.Record(recording_->Stream(), [this] { return SessionTime(); });
        }
    }
    if (rewind_) {
        // A rewind takes back what the recording holds; the file gets the kept branch at
        // the end.
        session_.RecordInMemory([this] { return SessionTime(); });
    } else if (!replaying_) {
        // Each game that enters the high-score table keeps its replay.
        if (!recording_) {
            session_.RecordInMemory([this] { return SessionTime(); });
        }
        session_.shell.onScoreEntered = [this](std::int16_t score) { KeepBestGame(score); };
    }
    if (quitCode_) {
        // Ended from inside the start-up About box: a session without events, recorded so.
        EndRecording();
        return;
    }
    sessionClock_.start();
    ControlsChanged();
    session_.shell.Paint();
    view_->setFocus();
    if (!replaying_) {
        mainClock_.start(kMainTickMs);
        powerClock_.start(kPowerTickMs);
    } else {
        StartWatching(std::move(options_.replay), options_.replayVersion);
    }
}

void MainWindow::PollPads() {
    const std::vector<ControllerEvent> events = pads_->Poll();
    if (pads_->HasPads() && !padClock_.isActive()) {
        padClock_.start(kPadPollMs);
    } else if (!pads_->HasPads()) {
        padClock_.stop();
    }
    // Pads are read whatever window has the focus; only the game's own window acts on them.
    if (!isActiveWindow()) {
        return;
    }
    for (const ControllerEvent& event : events) {
        if (event.kind == ControllerEvent::Kind::PauseButton) {
            session_.shell.Command(kCmdPauseButton, kNotifyClicked);
        } else if (QApplication::activeModalWidget() == nullptr) {
            // As the keyboard: the arrows reach the game only when no dialog is open.
            session_.shell.KeyDown(event.virtualKey);
        }
    }
}

void MainWindow::EndRecording() {
    if (rewind_ && session_.Recording()) {
        if (recording_) {
            recording_->Stream() << session_.EventsSoFar();
            recording_->Stream().flush();
            recording_->Close();
            recording_.reset();
        }
        session_.EndRecording();
        return;
    }
    if (session_.Recording()) {
        session_.EndRecording();
        if (recording_) {
            recording_->Close();
        }
    }
}

void MainWindow::KeepBestGame(std::int16_t score) {
    std::string replay = session_.EventsSoFar();
    if (replay.empty() && recording_) {
        // Recorded into a file: what it holds so far.
        std::ifstream in(options_.recordPath, std::ios::binary);
        replay.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (replay.empty()) {
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::path(session_.shell.HighScores().fileName).parent_path() /
        std::string(kBestGamesFolder);
    const std::filesystem::path file =
        folder / BestGameName(static_cast<std::int64_t>(std::time(nullptr)), score);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << replay;
    out.close();
    if (error || !out) {
        ReportFileError(file.string() + ": this game's replay cannot be kept there");
    }
}

std::int64_t MainWindow::SessionTime() const {
    return static_cast<std::int64_t>(sessionClock_.elapsed()) + clockOffset_;
}

void MainWindow::HoldRewind() {
    if (rewind_->Holding() || !rewind_->Hold(theatreTime_.elapsed())) {
        return;
    }
    mainClock_.stop();
    powerClock_.stop();
    rewindClock_.start(PracticeRewind::kFrameMs);
}

void MainWindow::ReleaseRewind() {
    if (!rewind_->Holding()) {
        return;
    }
    rewindClock_.stop();
    rewind_->Rewind(theatreTime_.elapsed());
    const std::int64_t kept = rewind_->Release();
    // The clock goes on from the moment kept, so that the recording's times do too.
    clockOffset_ = kept - static_cast<std::int64_t>(sessionClock_.elapsed());
    ControlsChanged();
    mainClock_.start(session_.shell.MainClockMs());
    powerClock_.start(kPowerTickMs);
}

void MainWindow::TellRecordingLost(const FileError& error, const std::string& consequence) {
    recordingLost_ = true;
    const std::string text = error.Describe() + "; " + consequence + ".";
    std::cerr << "coilrun: " << text << std::endl;
    ReportFileError(text);
}

bool MainWindow::ShownInWindow() const {
    return isVisible() && !IsFullscreen() &&
           (windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized)) == 0;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (ShownInWindow() && !placing_) {
        place_ = geometry().topLeft();
        LearnFrame();
    }
}

void MainWindow::LearnFrame() {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer != inner) {
        frame_ = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                          outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
}

QPoint MainWindow::WindowedPlace() {
    const QScreen* screen = PlacesScreen();
    if (screen == nullptr) {
        return place_.value_or(QPoint(0, 0));
    }
    // The rule places the window with its frame.
    const QSize outer = WindowedSize().grownBy(frame_);
    const QPoint inset(frame_.left(), frame_.top());
    const ScreenRect free = ToScreenRect(screen->availableGeometry());
    WindowSpot spot = CentredOn(free, outer.width(), outer.height());
    if (place_) {
        const QPoint kept = *place_ - inset;
        spot = KeptOn(free, {kept.x(), kept.y()}, outer.width(), outer.height());
    }
    return QPoint(spot.x, spot.y) + inset;
}

QSize MainWindow::WindowedSize() {
    // The fixed size the layout gives the window at its scale, also before it has resized.
    layout()->activate();
    return minimumSize();
}

const QScreen* MainWindow::PlacesScreen() const {
    const QScreen* screen = place_ ? QGuiApplication::screenAt(*place_) : this->screen();
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

void MainWindow::ChangeScale(int scale) {
    const QScreen* screen = PlacesScreen();
    if (IsFullscreen() || scale < 1 || scale == options_.scale) {
        return;
    }
    if (screen != nullptr && LargestFittingScale(scale, screen->availableGeometry().size(),
                                                 QSize(frame_.left() + frame_.right(),
                                                       frame_.top() + frame_.bottom())) < scale) {
        QApplication::beep();  // the screen holds no larger window
        return;
    }
    options_.scale = scale;
    chosenScale_ = scale;
    ShowMenusAt(scale);
    view_->ShowAtScale(scale);
    if (help_) {
        help_->SetScale(scale);
    }
    if (isVisible()) {
        placing_ = true;
        setGeometry(QRect(WindowedPlace(), WindowedSize()));
        SettleLater(kFramingPolls);
    }
}

void MainWindow::DefaultScaleAgain() {
    const QScreen* screen = PlacesScreen();
    if (screen != nullptr) {
        ChangeScale(DefaultScale(ToScreenRect(screen->availableGeometry())));
    }
}

void MainWindow::ShowInWindow() {
    if (place_) {
        placing_ = true;
        setGeometry(QRect(WindowedPlace(), WindowedSize()));
        SettleLater(kFramingPolls);
    }
    show();
}

void MainWindow::SettleLater(int tries) {
    placing_ = true;
    // Once the window manager has framed it: its frame may not be the estimate.
    QTimer::singleShot(kFramingPollMs, this, [this, tries] {
        if (IsFullscreen()) {
            placing_ = false;
            return;
        }
        const bool framed = frameGeometry() != geometry();
        if (!framed && tries > 1) {
            SettleLater(tries - 1);
            return;
        }
        placing_ = false;
        LearnFrame();
        // A framed window is moved by its frame.
        move(WindowedPlace() - QPoint(frame_.left(), frame_.top()));
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    mainClock_.stop();
    powerClock_.stop();
    EndRecording();
    QMainWindow::closeEvent(event);
}

void MainWindow::BuildMenu() {
    menuStyle_ = new MenuStyle(options_.scale);
    menuStyle_->setParent(this);
    menuBar()->setStyle(menuStyle_);
    const std::span<const MenuEntry> layout = MenuLayout();
    const auto lastPopup = std::find_if(layout.rbegin(), layout.rend(), [](const MenuEntry& e) {
        return e.kind == MenuEntry::Kind::Popup;
    });
    QMenu* popup = nullptr;
    QMenu* target = nullptr;
    for (const MenuEntry& entry : layout) {
        switch (entry.kind) {
            case MenuEntry::Kind::Popup:
                if (&entry == &*lastPopup) {
                    // "&Help" stands at the right end of the bar.
                    menuBar()->addSeparator();
                }
                popup = menuBar()->addMenu(QString::fromUtf8(entry.text));
                popup->setStyle(menuStyle_);
                target = popup;
                // An open menu holds the game; only the bar's own menus count, so moving
                // into and out of a submenu changes nothing.
                connect(popup, &QMenu::aboutToShow, this,
                        [this] { session_.shell.MenuSelect(false); });
                connect(popup, &QMenu::aboutToHide, this, [this] {
                    session_.shell.MenuSelect(true);
                    QTimer::singleShot(0, this, [this] { GiveKeyboardBack(); });
                });
                break;
            case MenuEntry::Kind::SubmenuStart:
                target = popup->addMenu(QString::fromUtf8(entry.text));
                target->setStyle(menuStyle_);
                break;
            case MenuEntry::Kind::SubmenuEnd:
                target = popup;
                break;
            case MenuEntry::Kind::Separator:
                target->addSeparator();
                break;
            case MenuEntry::Kind::Item: {
                QAction* action = target->addAction(QString::fromUtf8(entry.text));
                const int id = entry.commandId;
                if (const PaintItem* item = PaintItemForCommand(id)) {
                    // Its letter key, shown only: the key goes to the game, which paints with
                    // it in paint mode. Its picture comes with the menus' scale.
                    action->setText(action->text() + QLatin1Char('\t') + QLatin1Char(item->key));
                }
                if (id == kCmdHelpIndex) {
                    // As every desktop program's help; the game never took F1.
                    action->setShortcut(QKeySequence(Qt::Key_F1));
                }
                // The command arrives once the menu has closed, as a posted message would.
                connect(action, &QAction::triggered, this, [this, id] {
                    QMetaObject::invokeMethod(
                        this, [this, id] { session_.shell.Command(id); }, Qt::QueuedConnection);
                });
                actions_.emplace(id, action);
                break;
            }
        }
    }
    ShowMenusAt(options_.scale);
}

void MainWindow::ShowMenusAt(int scale) {
    menuStyle_->SetScale(scale);
    // A new font lays each menu out again, at the style's new sizes.
    const QFont font = MenuFont(QApplication::font(), scale);
    menuBar()->setFont(font);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        menu->setFont(font);
    }
    for (const auto& [id, action] : actions_) {
        if (const PaintItem* item = PaintItemForCommand(id)) {
            // Its picture, enlarged pixel for pixel.
            action->setIcon(
                QIcon(QPixmap::fromImage(Enlarged(PaintItemPicture(art_, item->code), scale))));
        }
    }
}

void MainWindow::ControlsChanged() {
    for (const auto& [id, action] : actions_) {
        // Only a checked item is checkable, so an unchecked one shows no empty box, as the
        // game's menus never did.
        const bool checked = session_.shell.Menu().IsChecked(id);
        action->setCheckable(checked);
        action->setChecked(checked);
        action->setEnabled(!session_.shell.Menu().IsGreyed(id));
    }
    view_->PauseButton().setText(QString::fromStdString(session_.shell.PauseCaption()));
    const int scale = view_->Scale();
    view_->setCursor(session_.shell.Cursor() == CursorKind::Paint
                         ? Scaled(art_.Image(Picture::PaintCursor), kPaintCursorHotSpot, scale)
                         : Scaled(art_.Image(Picture::PlayCursor), kPlayCursorHotSpot, scale));
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !replaying_) {
        session_.shell.Minimized();
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
        QApplication::focusWidget() != view_ && !menuBar()->hasFocus()) {
        view_->setFocus(Qt::ActiveWindowFocusReason);
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::GiveKeyboardBack() {
    if (!isVisible() || QApplication::activeModalWidget() != nullptr) {
        return;
    }
    activateWindow();
    view_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::SetFullscreen(bool on) {
    if (on == IsFullscreen()) {
        return;
    }
    if (on) {
        // The game and its menus at one scale, the largest at which both fit on the screen.
        const QScreen* screen = this->screen();
        const QSize space = screen != nullptr ? screen->geometry().size() : size();
        const int scale = LargestFittingScale(LargestScaleWithin(space), space, {});
        ShowMenusAt(scale);
        view_->FillSpace(scale);
        layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
        // Once the menus' new size is laid out: a relayout after the request undoes it.
        QTimer::singleShot(0, this, [this] {
            if (IsFullscreen()) {  // not left again meanwhile
                showFullScreen();
            }
        });
    } else {
        ShowMenusAt(options_.scale);
        view_->ShowAtScale(options_.scale);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        // Where it stood before, or, started fullscreen, in the middle, as a first start.
        placing_ = true;
        showNormal();
        setGeometry(QRect(WindowedPlace(), WindowedSize()));
        SettleLater(kFramingPolls);
    }
    GiveKeyboardBack();
}

void MainWindow::BeginRepaint() {
    painter_.BeginRepaint();
    view_->ShowArea(painter_.Screen().rect());
}

void MainWindow::DrawTile(int column, int row, TileCode code) {
    painter_.DrawTile(column, row, code);
    view_->ShowCell(column, row);
}

void MainWindow::DrawStatusBar(const StatusBarValues& values) {
    painter_.DrawStatusBar(values);
    view_->ShowArea(ToQRect(kStatusBarRect));
}

void MainWindow::DrawGrid() {
    painter_.DrawGrid();
    view_->ShowArea(painter_.Screen().rect());
}

void MainWindow::RequestRepaint() {
    session_.pump.RequestRepaint();
}

void MainWindow::PlayCue(Cue cue) {
    if (replaying_ && theatre_ && theatre_->Quiet()) {
        return;
    }
    audio_->Play(cue);
    audioRest_.start(kAudioRestMs);
}

int MainWindow::ShowMessage(const std::string& text, int style) {
    const bool watching = replaying_ && theatre_;
    if (watching && theatre_->Unwinding()) {
        return ButtonsOf(style).Least();
    }
    const int answer = ShowMessageBox(isVisible() ? this : nullptr, view_->ScreenTopLeft(), text,
                                      style, session_.modals, art_, view_->Scale(), watching);
    GiveKeyboardBack();
    return answer;
}

void MainWindow::RunDialog(DialogProcedure& procedure) {
    if (replaying_ && theatre_ && theatre_->Unwinding()) {
        return;
    }
    const DialogTemplate* layout = FindDialogTemplate(procedure.TemplateName());
    const QScreen* screen = isVisible() ? this->screen() : QGuiApplication::primaryScreen();
    const int scale = screen != nullptr ? QtDialog::ScaleWithin(*layout, view_->Scale(),
                                                                screen->availableGeometry().size())
                                        : view_->Scale();
    QtDialog dialog(*layout, procedure, art_, isVisible() ? this : nullptr, scale, session_.modals);
    if (isVisible()) {
        dialog.PlaceOver(view_->ScreenTopLeft());
    }
    if (theatre_ && replaying_) {
        dialog.SetDrivenByScript();
        dialog.SetWatched();
    } else if (replaying_) {
        // The start-up About box of a replay closes by itself, as in the headless mode,
        // once the watcher has had a look at it.
        QTimer::singleShot(kReplayAboutMs, &dialog,
                           [&dialog] { dialog.Send(kIdOk, kNotifyClicked); });
    }
    dialog.Run();
    GiveKeyboardBack();
}

void MainWindow::ReportFileError(const std::string& text) {
    if (quietHighScoreErrors_ &&
        text.starts_with(ReadableName(session_.shell.HighScores().fileName) + ":")) {
        return;
    }
    ShowNotice(
        this, [this] { return view_->ScreenTopLeft(); }, text, art_, view_->Scale(),
        [this] { GiveKeyboardBack(); });
}

void MainWindow::PostCommand(int commandId) {
    session_.pump.Post(commandId);
}

void MainWindow::RearmMainClock(int periodMs) {
    if (!replaying_) {
        mainClock_.start(periodMs);
    }
}

bool MainWindow::ShowHelp(HelpCommand command, int data) {
    if (!help_) {
        help_ =
            std::make_unique<HelpWindow>(QString::fromStdString(options_.helpDirectory.string()),
                                         art_.Icon(), view_->Scale(), this);
        help_->onClosed = [this] { GiveKeyboardBack(); };
    }
    help_->SetScale(view_->Scale());
    return help_->Show(command, data);
}

void MainWindow::Quit(int exitCode) {
    if (replaying_ && theatre_) {
        return;
    }
    EndSession(exitCode);
}

void MainWindow::EndSession(int exitCode) {
    quitCode_ = exitCode;
    session_.pump.Stop();
    mainClock_.stop();
    powerClock_.stop();
    EndRecording();
    QCoreApplication::exit(exitCode);
}

}  // namespace coilrun

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <functional>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop_store.h"
#include "main_window.h"
#include "memory_store.h"
#include "quit_signals.h"
#include "script/state_dump.h"
#include "script_run.h"
#include "temp_directory.h"
#include "window_fixture.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

TEST_F(WindowTest, StartsBehindTheAboutBoxOnWorldOne) {
    EXPECT_TRUE(fs::exists(dir / "COILRUN.HI"));
    EXPECT_EQ(Record().state, NewGame);
    EXPECT_EQ(View()->size(), QSize(552, 356));
    // The first repaint drew the player's tile at (23, 14).
    const QImage shown = View()->grab().toImage();
    EXPECT_EQ(shown.copy(270, 182, 12, 12).convertToFormat(QImage::Format_RGB32),
              art.Tile(PlayerRight).convertToFormat(QImage::Format_RGB32));
}

// A game whose score enters the table keeps its replay in a folder beside the table, and the
// table's file is written as ever.
TEST_F(WindowTest, AGameThatEntersTheTableKeepsItsReplayBesideIt) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            PressOkOrYes(modal);
        }
    });
    answer.start(10);
    ShellSetUp(window->GameShell()).ChangeRecord([](GameRecord& record) {
        record.score = 900;
        record.lives = 0;
        record.state = Respawning;
    });
    const fs::path kept = dir / "best-games";
    const auto keptFiles = [&] {
        std::vector<fs::path> files;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(kept, error)) {
            files.push_back(entry.path());
        }
        return files;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !keptFiles().empty(); }, 10000));
    const std::vector<fs::path> files = keptFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].filename().string().ends_with(", 900 points.txt")) << files[0];
    std::ifstream in(files[0]);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "# coilrun replay 2");
    EXPECT_EQ(fs::file_size(dir / "COILRUN.HI"), 540u);
}

// A file dropped onto the window that is no replay is refused with a notice naming it; the
// game plays on.
TEST_F(WindowTest, ADroppedFileThatIsNoReplayIsToldAndTheGamePlaysOn) {
    const fs::path file = dir / "notes.txt";
    std::ofstream(file) << "shopping list\n";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    const auto told = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && ShownWords(widget).contains(QStringLiteral("notes.txt"))) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(QTest::qWaitFor(told, 5000));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->IsReplaying());
}

TEST_F(WindowTest, TheMenuShowsTheShellsChecksAndGreys) {
    EXPECT_TRUE(Action(QStringLiteral("&PowerRocks"))->isChecked());
    EXPECT_FALSE(Action(QStringLiteral("&Clear"))->isEnabled());
    EXPECT_TRUE(Action(QStringLiteral("Push Block"))->isChecked());
    Action(QStringLiteral("&PowerRocks"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Record().powerRocksOff, 1);
    EXPECT_FALSE(Action(QStringLiteral("&PowerRocks"))->isChecked());
}

TEST_F(WindowTest, ArrowKeysReachTheGameAndThePauseButtonNeverTakesThem) {
    window->GameShell().MainTick();
    window->GameShell().MainTick();
    ASSERT_EQ(Record().state, Playing);
    QTest::keyClick(View(), Qt::Key_Up);
    EXPECT_EQ(Record().player.facing, PlayerUp);
    auto* pause = View()->findChild<QAbstractButton*>();
    ASSERT_NE(pause, nullptr);
    pause->click();
    EXPECT_EQ(Record().state, Paused);
    EXPECT_EQ(pause->text(), QStringLiteral("Resume"));
    EXPECT_EQ(pause->focusPolicy(), Qt::NoFocus);
}

TEST_F(WindowTest, ClicksPaintInPaintMode) {
    window->GameShell().Command(20);
    QApplication::processEvents();
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(545, 349));
    EXPECT_EQ(Record().board.at(45, 27), PushBlock);
    EXPECT_EQ(ScreenPixel(540, 344), art.Tile(PushBlock).pixel(6, 6));
}

TEST_F(WindowTest, HighScoresOpenAsAModalListThatEscapeDoesNotClose) {
    bool sawRows = false;
    OnNextModal([&](QWidget* list) {
        for (QLabel* label : list->findChildren<QLabel*>()) {
            sawRows = sawRows || label->text() == QStringLiteral("Coilrun Ten Highest Scores!");
        }
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(list->isVisible()) << "Escape leaves the list open";
        PressButton(list, QStringLiteral("OK"));
    });
    window->GameShell().Command(42);
    EXPECT_TRUE(sawRows);
    EXPECT_EQ(Record().state, NewGame) << "the hold ends with the dialog";
}

TEST_F(WindowTest, TheLoadDialogListsTheStartFolder) {
    fs::create_directory(dir / "maps");
    window->GameShell().Command(20);
    ShellSetUp(window->GameShell()).ChangeRecord([](GameRecord& r) { r.worldSaved = 1; });
    QStringList entries;
    OnNextModal([&](QWidget* load) {
        auto* list = load->findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        for (int k = 0; k < list->count(); ++k) {
            entries << list->item(k)->text();
        }
        PressButton(load, QStringLiteral("Cancel"));
    });
    window->GameShell().Command(22);
    EXPECT_EQ(entries, (QStringList{QStringLiteral("[..]"), QStringLiteral("[maps]"),
                                    QStringLiteral("COILRUN.HI")}));
    EXPECT_EQ(Record().state, Painting);
}

}  // namespace
}  // namespace coilrun

namespace coilrun {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The state a recording ends in when the headless mode runs it on the records in `dir`.
std::string HeadlessEnd(const std::string& recorded, const fs::path& dir) {
    std::istringstream in(recorded + "dump\n");
    std::ostringstream out, err;
    DesktopStore records(dir);
    EXPECT_EQ(RunScript(in, out, err, records, ScriptOptions{}), 0) << err.str();
    std::string lastDump;
    std::istringstream trace(out.str());
    for (std::string line; std::getline(trace, line);) {
        if (!line.empty() && line[0] == '{') {
            lastDump = line;
        }
    }
    return lastDump;
}

// A session played in the window, its recording run headless, and the recording replayed
// in the window again: all three end in the same state.
TEST(Recording, TheWindowTheHeadlessModeAndTheReplayAgree) {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path dir = scratch.path();
    const fs::path file = dir / "session.txt";
    std::string windowEnd;
    {
        DesktopStore records(dir);
        const auto window = RecordingWindow(art, records, file, 4242);
        QTest::qWait(400);  // the first ticks set up the game and place the snakes
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_A}) {
            QTest::keyClick(window->centralWidget(), key);
            QTest::qWait(30);
        }
        window->close();
        windowEnd = DumpState(window->GameShell());
    }
    const std::string recorded = ReadAll(file);
    ASSERT_EQ(recorded.rfind(ReplayHeaderLine(kRecordedReplayVersion) + "\n", 0), 0u) << recorded;
    ASSERT_NE(recorded.find("\n@0 seed "), std::string::npos) << recorded;
    ASSERT_NE(recorded.find("key right"), std::string::npos);
    ASSERT_NE(recorded.find("\n# end " + windowEnd + "\n"), std::string::npos);

    EXPECT_EQ(HeadlessEnd(recorded, dir), windowEnd);

    // Replayed in the window.
    const MainWindowOptions options = ReplayOptions(file);
    ASSERT_FALSE(options.replay.empty());
    DesktopStore records(dir);
    MainWindow window(art, records, options);
    PressOnNextModal(QStringLiteral("OK"));  // the About box
    window.Start(0);
    window.show();
    // The replay keeps its own pace, which a loaded machine can only fall behind.
    static_cast<void>(QTest::qWaitFor([&] { return DumpState(window.GameShell()) == windowEnd; },
                                      static_cast<int>(options.replay.back().timestamp) + 30000));
    EXPECT_EQ(DumpState(window.GameShell()), windowEnd);
}

// The real program, started as a shell starts it, with the quit signals at their defaults.
// Runs it on the offscreen platform with settings of its own, recording into `dir`.
pid_t StartProgram(const fs::path& dir, const fs::path& record) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view text(*variable);
        if (!text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("XDG_CONFIG_HOME=")) {
            environment.emplace_back(text);
        }
    }
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
    std::vector<std::string> arguments = {COILRUN_PROGRAM, "--record", record.string(),
                                          "--data-dir", dir.string()};
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts) {
            list.push_back(text.data());
        }
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t quits, none;
    sigemptyset(&quits);
    sigemptyset(&none);
    for (const int s : QuitSignals::kSignals) {
        sigaddset(&quits, s);
    }
    posix_spawnattr_setsigdefault(&attributes, &quits);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    EXPECT_EQ(failed, 0) << COILRUN_PROGRAM;
    return failed == 0 ? pid : -1;
}

// Whether process `pid` has a handler for `signal`, as /proc tells.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("SigCgt:")) {
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

// Waits up to a minute for `pid` to end, and tells its wait status; kills it after that.
std::optional<int> Ended(pid_t pid) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return std::nullopt;
}

struct QuitSignal {
    int signal;
    const char* name;
};
void PrintTo(const QuitSignal& quit, std::ostream* out) {
    *out << quit.name;
}

class ProgramQuitSignal : public ::testing::TestWithParam<QuitSignal> {};

// A desktop logging out, Ctrl+C or a closed terminal: the program ends as Exit ends it, the
// recording closed by its dump of the true end state, with the status a shell reports for
// a program the signal ended. The signal lands while the start-up About box holds its own
// loop, before the main one: no way past that box on the offscreen platform.
TEST_P(ProgramQuitSignal, EndsTheRecordingWithItsDumpAndExitsWith128PlusTheSignal) {
    const int signal = GetParam().signal;
    const TempDirectory scratch;
    const fs::path dir = scratch.path();
    const fs::path file = dir / "session.txt";
    const pid_t program = StartProgram(dir, file);
    ASSERT_GT(program, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Catches(program, signal); }, 60000));
    kill(program, signal);
    const std::optional<int> status = Ended(program);
    ASSERT_TRUE(status) << "still running a minute after the signal";
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 128 + signal);

    const std::string recorded = ReadAll(file);
    ASSERT_EQ(recorded.rfind(ReplayHeaderLine(kRecordedReplayVersion) + "\n", 0), 0u) << recorded;
    ASSERT_NE(recorded.find("\n@0 seed "), std::string::npos) << recorded;
    const std::size_t end = recorded.rfind("\n# end ");
    ASSERT_NE(end, std::string::npos) << recorded;
    ASSERT_TRUE(recorded.ends_with("}\n")) << recorded;
    const std::string dump = recorded.substr(end + 7, recorded.size() - end - 8);
    EXPECT_EQ(dump, HeadlessEnd(recorded, dir));
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramQuitSignal,
                         ::testing::Values(QuitSignal{SIGTERM, "Term"}, QuitSignal{SIGINT, "Int"},
                                           QuitSignal{SIGHUP, "Hup"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A replay's own words reach the message that stops it as they stand: markup in a line is
// shown, never obeyed (no bold, no pictures loaded).
TEST(Replay, TheStopMessageShowsTheLineAsPlainText) {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path file = scratch.path() / "bad.txt";
    const std::string entry = "<b>bold</b><img src=\"x.png\">";
    std::ofstream(file) << "# coilrun replay 1\ncmd 20\ncmd 22\nanswer no\nselect 12002 " << entry
                        << "\n";
    const MainWindowOptions options = ReplayOptions(file);
    DesktopStore records(scratch.path());
    MainWindow window(art, records, options);

    QString said;
    bool plain = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        for (QLabel* label : modal->findChildren<QLabel*>()) {
            plain = plain && (label->text().isEmpty() || label->textFormat() == Qt::PlainText);
        }
        const QString text = ShownWords(modal);
        if (text.startsWith(QStringLiteral("The replay stops"))) {
            said = text;
            PressButton(modal, QStringLiteral("OK"));
        } else if (!said.isEmpty()) {
            PressButton(modal, QStringLiteral("Cancel"));  // the Load dialog it stopped in
        }
    });
    poll.start(10);
    window.Start(0);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !said.isEmpty(); }, 30000));
    QTest::qWait(50);
    EXPECT_TRUE(plain);
    EXPECT_TRUE(said.contains(QString::fromStdString(entry))) << said.toStdString();
    // Stopped, the replay gives the game to the player.
    EXPECT_FALSE(window.IsReplaying());
    EXPECT_TRUE(window.menuBar()->isEnabled());
    QTest::qWait(400);
    EXPECT_EQ(window.GameShell().GameView().record.state, Painting)
        << "back in paint mode, clocks on";
    QTest::keyClick(window.centralWidget(), Qt::Key_B);
    EXPECT_EQ(window.GameShell().GameView().record.paintItem, PushBlock) << "keys reach the editor";
}

TEST(Replay, TheStartUpAboutBoxClosesByItself) {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path file = scratch.path() / "ticks.txt";
    std::ofstream(file) << "# coilrun replay 1\n@0 tick\n@0 tick\n";
    const MainWindowOptions options = ReplayOptions(file);
    DesktopStore records(scratch.path());
    MainWindow window(art, records, options);
    window.Start(0);  // returns once the About box has closed, nobody pressing OK
    window.show();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window.GameShell().GameView().record.state != NewGame; }));
}

// Every tick inside a game-over box can end another game and open another box, one loop
// deeper: a replay that nests windows past the headless mode's bound is stopped there.
TEST(Replay, WindowsNestedTooDeepStopTheReplay) {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path file = scratch.path() / "nested.txt";
    {
        std::ofstream out(file);
        out << "# coilrun replay 1\nset score 0\n";
        for (int k = 0; k < 70; ++k) {
            out << "set lives 0\nset state 6\ntick\n";
        }
    }
    const MainWindowOptions options = ReplayOptions(file);
    DesktopStore records(scratch.path());
    MainWindow window(art, records, options);

    // Once the replay has stopped, closes what is open: the stop message, then each game-over
    // box and its New Game?
    QString said;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        const QString text = ShownWords(modal);
        if (text.contains(QStringLiteral("The replay stops"))) {
            said = text;
        }
        if (said.isEmpty()) {
            return;  // the replay's own boxes, which its lines answer or nest in
        }
        PressOkOrYes(modal);
    });
    poll.start(5);
    window.Start(0);
    window.show();
    // Some 130 boxes open and close one poll apart: a loaded machine needs its time.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !said.isEmpty() && !QApplication::activeModalWidget(); }, 60000));
    // The tick on line 2 + 3 x 65 opened the 65th box inside 64 others, and the line after it
    // stops the replay, naming that tick as the headless mode does.
    EXPECT_EQ(said.toStdString(),
              "The replay stops at line 197: a message box opens inside 64 open windows: too deep");
}

// A world whose name is no UTF-8 is listed readably, loads, and is recorded by that
// readable name, which the headless mode then finds again.
// What the visible notices and boxes say, all of it.
std::string ShownNotices() {
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && qobject_cast<QDialog*>(top) != nullptr) {
            shown << ShownWords(top);
        }
    }
    return shown.join(QLatin1Char(' ')).toStdString();
}

// A recording that cannot be written is told at once, in the window and on standard error,
// and the session ends with a status that says so. A file that is no recording (the table
// here) is not written over.
TEST(Recording, AFileThatCannotTakeTheRecordingIsToldAtOnce) {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records(scratch.path());
    const fs::path table = scratch.path() / "scores";
    const std::vector<std::uint8_t> scores(540, 'x');
    WriteBytes(table, scores);
    MainWindowOptions options;
    options.scale = 1;
    options.recordPath = table;
    MainWindow window(art, records, options);
    bool toldFirst = false;
    OnNextModal([&](QWidget* about) {
        toldFirst = window.RecordingLost();
        PressButton(about, QStringLiteral("OK"));
    });
    testing::internal::CaptureStderr();
    window.Start(0);
    const std::string told = testing::internal::GetCapturedStderr();
    window.show();
    EXPECT_TRUE(toldFirst) << "told before the About box closes";
    const std::string text = table.string() +
                             ": it is no Coilrun replay and is kept as it is; this session is not "
                             "recorded.";
    EXPECT_EQ(told, "coilrun: " + text + "\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownNotices().find(text) != std::string::npos; }))
        << ShownNotices();
    EXPECT_TRUE(window.RecordingLost());
    window.close();
    EXPECT_EQ(ReadBytes(table), scores);
}

// The disk fills while the session is recorded: the first event that cannot be written is
// told, and the session is known to have lost its recording.
TEST(Recording, ARecordingThatStopsBeingWrittenIsToldAtOnce) {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records(scratch.path());
    const fs::path file = scratch.path() / "session.txt";
    const auto window = RecordingWindow(art, records, file);
    window->GameShell().MainTick();
    EXPECT_FALSE(window->RecordingLost());

    // The file may grow no further, as on a full disk.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = fs::file_size(file);
    const sighandler_t sizeSignal = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    window->GameShell().MainTick();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, sizeSignal);

    EXPECT_TRUE(window->RecordingLost());
    const std::string text = file.string() +
                             ": File too large; the recording stops here, without the rest of "
                             "this session.";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShownNotices().find(text) != std::string::npos; }))
        << ShownNotices();
    window->close();
}

TEST(Recording, AWorldNamedInNoUtf8LoadsAndReplays) {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path dir = scratch.path();
    std::ofstream(dir / (std::string("w") + '\xe9'), std::ios::binary) << std::string(1363, '\x0a');
    std::string windowEnd;
    QString shown;
    {
        DesktopStore records(dir);
        const auto window = RecordingWindow(art, records, dir / "session.txt", 99);
        window->GameShell().Command(20);
        OnNextModal([&](QWidget* question) {
            OnNextModal([&](QWidget* load) {
                auto* list = load->findChild<QListWidget*>();
                ASSERT_NE(list, nullptr);
                QListWidgetItem* world = list->item(list->count() - 1);
                shown = world->text();
                list->setCurrentItem(world);
                PressButton(load, QStringLiteral("OK"));
            });
            PressButton(question, QStringLiteral("No"));
        });
        window->GameShell().Command(22);
        EXPECT_EQ(window->GameShell().GameView().record.board.at(10, 10), PushBlock) << "loaded";
        QTest::qWait(50);  // the repaint the load asked for
        window->close();
        windowEnd = DumpState(window->GameShell());
    }
    EXPECT_EQ(shown, QStringLiteral("w\\xe9"));
    const std::string recorded = ReadAll(dir / "session.txt");
    EXPECT_NE(recorded.find(" select 12002 w\\xe9\n"), std::string::npos) << recorded;
    EXPECT_EQ(HeadlessEnd(recorded, dir), windowEnd);
}

}  // namespace
}  // namespace coilrun

namespace coilrun {
namespace {

// The notices shown without holding up the game, by their texts.
QStringList NoticesShown() {
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->isModal() &&
            widget->windowTitle() == QStringLiteral("Coilrun") && qobject_cast<QDialog*>(widget)) {
            texts << ShownWords(widget);
        }
    }
    return texts;
}

// They show once the game's window is on the screen; a moment more shows any second one.
QStringList OpenWarnings() {
    static_cast<void>(QTest::qWaitFor([] { return !NoticesShown().isEmpty(); }, 2000));
    QTest::qWait(100);
    return NoticesShown();
}

TEST(Storage, AnUnusableDataDirectoryGetsOneMessageAndPlayGoesOn) {
    const Artwork art;
    const TempDirectory scratch;
    for (const bool told : {false, true}) {
        SCOPED_TRACE(told ? "the storage problem told" : "nothing told");
        DesktopStore records(scratch.path() / "missing");
        MainWindowOptions options;
        options.scale = 1;
        if (told) {
            options.storageProblem = "Scores cannot be kept in the missing folder.";
        }
        MainWindow window(art, records, options);
        PressOnNextModal(QStringLiteral("OK"));  // the About box
        window.Start(0);
        window.show();
        const QStringList warnings = OpenWarnings();
        ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('|')).toStdString();
        // Once told, the high-score file's own failure is not told again.
        EXPECT_EQ(warnings.front().contains(QStringLiteral("COILRUN.HI")), !told);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && qobject_cast<QDialog*>(widget) != nullptr) {
                PressButton(widget, QStringLiteral("OK"));
            }
        }
        // Play goes on: the clocks start the game, however long the notice took to show.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return window.GameShell().GameView().record.state != NewGame; }, 5000));
    }
}

TEST_F(WindowTest, MissingHelpPagesGiveTheHelpError) {
    QString said;
    OnNextModal([&](QWidget* box) {
        said = ShownWords(box);
        PressButton(box, QStringLiteral("OK"));
    });
    window->GameShell().Command(30);
    EXPECT_TRUE(said.contains(QStringLiteral("Error running help."))) << said.toStdString();
}

TEST(Help, TheShippedPagesOpenForEveryHelpCommand) {
    const Artwork art;
    MainWindowOptions options;
    options.scale = 1;
    options.helpDirectory = COILRUN_HELP_DIR;
    MemoryStore records;
    MainWindow window(art, records, options);
    PressOnNextModal(QStringLiteral("OK"));  // the About box
    window.Start(0);
    for (int command : {13, 30, 31, 32, 33, 34, 35}) {
        // An error box would be modal; close it, and count it as a failure.
        bool errorShown = false;
        QTimer::singleShot(200, [&errorShown] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                errorShown = true;
                PressButton(box, QStringLiteral("OK"));
            }
        });
        window.GameShell().Command(command);
        QTest::qWait(250);
        EXPECT_FALSE(errorShown) << "no page for command " << command;
    }
}

}  // namespace
}  // namespace coilrun

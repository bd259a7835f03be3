// A game with dialogs, replayed in the window and run headless, ends in the same state; and
// a session played through the window's own widgets records a file that does the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <sstream>

#include "command_ids.h"
#include "desktop_store.h"
#include "high_score_table.h"
#include "main_window.h"
#include "qt_dialog.h"
#include "script/state_dump.h"
#include "script_run.h"
#include "shell_services.h"
#include "temp_directory.h"
#include "window_fixture.h"

namespace coilrun {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `act` on each modal window as it opens, until `act` returns false. It runs on a
// timer of its own, so a modal window that `act` opens can be handled in its turn.
void WhileModalsOpen(std::function<bool(QWidget*)> act) {
    auto* poll = new QTimer;
    auto last = std::make_shared<QPointer<QWidget>>();
    QObject::connect(poll, &QTimer::timeout, [poll, act, last] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == *last) {
            return;
        }
        *last = modal;
        QTimer::singleShot(0, modal, [poll, act, modal] {
            if (!act(modal)) {
                poll->stop();
                poll->deleteLater();
            }
        });
    });
    poll->start(5);
}

// How the headless mode ended a script: its exit status, the state of its last dump, and
// the problem it stopped at ("line N: what"), if any.
struct HeadlessOutcome {
    int status = 0;
    std::string state;
    std::string problem;
};

// Runs `script`, with a dump added at its end, its records kept in `directory`.
HeadlessOutcome RunHeadless(const fs::path& directory, const std::string& script) {
    std::istringstream in(script + "\ndump\n");
    std::ostringstream out, err;
    DesktopStore records(directory);
    HeadlessOutcome outcome;
    outcome.status = RunScript(in, out, err, records, ScriptOptions{});
    outcome.problem = err.str();
    if (!outcome.problem.empty() && outcome.problem.back() == '\n') {
        outcome.problem.pop_back();
    }
    std::istringstream trace(out.str());
    for (std::string line; std::getline(trace, line);) {
        if (line.rfind("{", 0) == 0) {
            outcome.state = line;
        }
    }
    return outcome;
}

std::string HeadlessEnd(const fs::path& directory, const std::string& script) {
    const HeadlessOutcome outcome = RunHeadless(directory, script);
    EXPECT_EQ(outcome.status, 0) << outcome.problem;
    return outcome.state;
}

// How the window's replay of a file ended: the state, and the problem it stopped at, if any.
struct ReplayOutcome {
    std::string state;
    std::string problem;  // "line N: what", as the headless mode says it
};

// Replays `file` in the window, its records kept in `directory`. When the replay stops
// at a bad line, the windows it leaves open are closed.
ReplayOutcome ReplayInWindow(const Artwork& art, const fs::path& directory, const fs::path& file) {
    const MainWindowOptions options = ReplayOptions(file);
    DesktopStore records(directory);
    MainWindow window(art, records, options);
    // The start-up About box waits for its OK, as it would for a player watching.
    PressOnNextModal(QStringLiteral("OK"));
    ReplayOutcome outcome;
    const auto ended = [](const MainWindow& shown) {
        return shown.windowTitle() == QStringLiteral("Coilrun (replay ended)");
    };
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        const QString prefix = QStringLiteral("The replay stops at ");
        QWidget* box = QApplication::activeModalWidget();
        const QString said = box != nullptr ? ShownWords(box) : QString();
        if (said.startsWith(prefix)) {
            outcome.problem = said.mid(prefix.size()).toStdString();
            PressButton(box, QStringLiteral("OK"));
        } else if (!outcome.problem.empty() || ended(window)) {
            const OpenWindow open = window.InnermostModal();
            if (open.IsOpen() && outcome.problem.empty()) {
                ADD_FAILURE() << "the replay ended with a window still open";
                outcome.problem = "left open";
            }
            if (auto* dialog = dynamic_cast<QtDialog*>(open.dialog)) {
                dialog->EndDialog(0);
            } else if (open.messageBox != nullptr) {
                open.messageBox->Answer(kIdNo);
            }
        }
    });
    guard.start(20);
    window.Start(0);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !window.InnermostModal().IsOpen() && (!outcome.problem.empty() || ended(window));
        },
        static_cast<int>(options.replay.back().timestamp) + 30000));
    QTest::qWait(50);  // the last line's posted commands and repaint
    outcome.state = DumpState(window.GameShell());
    return outcome;
}

std::string ReplayEnd(const Artwork& art, const fs::path& directory, const fs::path& file) {
    const ReplayOutcome outcome = ReplayInWindow(art, directory, file);
    EXPECT_EQ(outcome.problem, "");
    return outcome.state;
}

// Game over with a score to enter, then paint mode, Save and Load, each run in a directory
// of its own so that neither sees the other's files.
constexpr const char* kGameWithDialogs = R"(# coilrun replay 1
@0 seed 5
@0 set score 120
@0 set lives 0
@0 set state 6
@20 tick
@40 answer ok
@60 text 850 Ada
@80 text 851 Snakes beware
@100 press 1
@120 press 1
@140 answer yes
@160 tick
@180 cmd 20
@200 click 30 50
@220 cmd 21
@240 text 12000 mine
@260 press 1
@280 cmd 45
@300 cmd 22
@320 answer no
@340 select 12002 mine
@360 press 1
@380 tick
)";

TEST(ReplayAgreement, AGameWithScoreEntrySaveAndLoadEndsAlikeInTheWindowAndHeadless) {
    const Artwork art;
    const TempDirectory root;
    const fs::path file = root / "game.txt";
    WriteText(file, kGameWithDialogs);
    fs::create_directory(root / "headless");
    fs::create_directory(root / "window");
    const std::string headless = HeadlessEnd(root / "headless", kGameWithDialogs);
    ASSERT_NE(headless.find("\"name\":\"Ada\""), std::string::npos) << headless;
    ASSERT_TRUE(fs::exists(root / "headless" / "mine"));
    EXPECT_EQ(ReplayEnd(art, root / "window", file), headless);
    EXPECT_TRUE(fs::exists(root / "window" / "mine"));
}

// Played through the window's own widgets with the recording on: paint mode, the Save
// dialog typed into, the Load dialog's list clicked, the high-score table cleared through
// its message box. The recording then runs headless and replays in the window, and both
// end where the session ended.
TEST(ReplayAgreement, ASessionRecordedThroughTheDialogsPlaysBackAlike) {
    const Artwork art;
    const TempDirectory root;
    const fs::path file = root / "session.txt";
    for (const char* name : {"played", "headless", "window"}) {
        fs::create_directory(root / name);
    }
    std::string sessionEnd;
    {
        DesktopStore records(root / "played");
        const auto window = RecordingWindow(art, records, file, 99);
        QTest::qWait(200);
        Shell& shell = window->GameShell();
        shell.Command(20);
        QTest::mouseClick(window->centralWidget(), Qt::LeftButton, {}, QPoint(30, 50));

        WhileModalsOpen([](QWidget* save) {
            QTest::keyClicks(save->findChild<QLineEdit*>(), QStringLiteral("drawn"));
            PressButton(save, QStringLiteral("OK"));
            return false;
        });
        shell.Command(21);

        shell.Command(45);
        int step = 0;
        WhileModalsOpen([&step](QWidget* modal) {
            if (step++ == 0) {
                PressButton(modal, QStringLiteral("No"));  // Save modified world?
                return true;
            }
            auto* list = modal->findChild<QListWidget*>();
            const QList<QListWidgetItem*> drawn = list->findItems(QStringLiteral("drawn"), {});
            EXPECT_EQ(drawn.size(), 1);
            list->setCurrentItem(drawn.value(0));
            PressButton(modal, QStringLiteral("OK"));
            return false;
        });
        shell.Command(22);

        step = 0;
        WhileModalsOpen([&step](QWidget* modal) {
            switch (step++) {
                case 0:
                    PressButton(modal, QStringLiteral("Clear Scores"));
                    return true;
                case 1:
                    PressButton(modal, QStringLiteral("Yes"));  // Are you sure...
                    return true;
                default:
                    PressButton(modal, QStringLiteral("OK"));
                    return false;
            }
        });
        shell.Command(42);
        QTest::qWait(100);
        window->close();
        sessionEnd = DumpState(shell);
    }
    const std::string recorded = ReadText(file);
    for (const char* line : {" cmd 21\n", " text 12000 drawn\n", " press 1\n", " answer no\n",
                             " select 12002 drawn\n", " press 800\n", " answer yes\n"}) {
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in\n" << recorded;
    }
    EXPECT_EQ(HeadlessEnd(root / "headless", recorded), sessionEnd);
    EXPECT_EQ(ReplayEnd(art, root / "window", file), sessionEnd);
}

// Nothing at all in `directory`: no record was written there, none created.
std::vector<std::string> Contents(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Recorded in the window over a folder with ten scores and a world in a sub-folder, loaded
// through the Load dialog: the recording carries them, so it plays headless and in the window
// in empty folders to the same end, and leaves those folders empty.
TEST(ReplayAgreement, AWindowRecordingCarriesTheRecordsItReadAndPlaysAnywhere) {
    const Artwork art;
    const TempDirectory root;
    const fs::path file = root / "session.txt";
    for (const char* name : {"played", "played/sub", "headless", "window"}) {
        fs::create_directory(root / name);
    }
    HighScoreTable ten;
    for (std::size_t k = 0; k < kHighScoreEntries; ++k) {
        ten.entries[k].score = static_cast<std::int16_t>(100 * (k + 1));
        ten.entries[k].name[0] = static_cast<char>('A' + k);
    }
    const HighScoreImage table = TableImage(ten);
    WriteText(root / "played" / "COILRUN.HI", std::string(table.begin(), table.end()));
    std::string world(kBoardBytes, '\x0a');
    WriteText(root / "played" / "sub" / "blocks.wld", world);

    std::string sessionEnd;
    {
        DesktopStore records(root / "played");
        const auto window = RecordingWindow(art, records, file, 7);
        QTest::qWait(200);
        Shell& shell = window->GameShell();
        shell.Command(kCmdPaintMode);
        WhileModalsOpen([](QWidget* modal) {
            auto* list = modal->findChild<QListWidget*>();
            if (list == nullptr) {
                PressButton(modal, QStringLiteral("No"));  // Save modified world?
                return true;
            }
            // [sub] is entered and the dialog stays open; then the world in it is loaded.
            const auto choose = [modal, list](const QString& entry) {
                const QList<QListWidgetItem*> found = list->findItems(entry, {});
                EXPECT_EQ(found.size(), 1) << entry.toStdString();
                list->setCurrentItem(found.value(0));
                PressButton(modal, QStringLiteral("OK"));
            };
            choose(QStringLiteral("[sub]"));
            QTimer::singleShot(50, modal, [choose] { choose(QStringLiteral("blocks.wld")); });
            return false;
        });
        shell.Command(kCmdLoadWorld);
        QTest::qWait(100);
        window->close();
        sessionEnd = DumpState(shell);
    }
    ASSERT_NE(sessionEnd.find("\"score\":1000,\"name\":\"J\""), std::string::npos) << sessionEnd;
    std::string loadedRow;
    for (int column = 0; column < kBoardColumns - 2; ++column) {
        loadedRow += "0a";
    }
    ASSERT_NE(sessionEnd.find(loadedRow), std::string::npos) << "no world loaded: " << sessionEnd;
    const std::string recorded = ReadText(file);
    EXPECT_EQ(HeadlessEnd(root / "headless", recorded), sessionEnd);
    EXPECT_EQ(Contents(root / "headless"), std::vector<std::string>{});
    EXPECT_EQ(ReplayEnd(art, root / "window", file), sessionEnd);
    EXPECT_EQ(Contents(root / "window"), std::vector<std::string>{});
}

// The same dialog lines through both dialog hosts, the headless mode's and the window's:
// each is accepted or refused alike, with the same words, and ends in the same state.
struct DialogCase {
    const char* name;
    const char* lines;
    const char* refusal;  // what both say at the refused line, or nullptr when all is accepted
};

class DialogHosts : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogHosts, AcceptRefuseAndAnswerAlike) {
    const DialogCase& c = GetParam();
    const Artwork art;
    const TempDirectory root;
    fs::create_directory(root / "headless");
    fs::create_directory(root / "window");
    const std::string script = std::string("# coilrun replay 1\n") + c.lines;
    std::string replay;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        replay += (line.rfind("#", 0) == 0 ? "" : "@0 ") + line + "\n";
    }
    WriteText(root / "replay.txt", replay);

    const HeadlessOutcome headless = RunHeadless(root / "headless", script);
    const ReplayOutcome window = ReplayInWindow(art, root / "window", root / "replay.txt");
    if (c.refusal == nullptr) {
        EXPECT_EQ(headless.status, 0) << headless.problem;
        EXPECT_EQ(window.problem, "");
        EXPECT_EQ(window.state, headless.state);
    } else {
        EXPECT_EQ(headless.status, 2);
        EXPECT_EQ(headless.problem, c.refusal);
        EXPECT_EQ(window.problem, c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfLine, DialogHosts,
    ::testing::Values(
        DialogCase{"PressOk", "cmd 42\npress 1\n", nullptr},
        DialogCase{"EscapeTheProcedureIgnores", "cmd 42\nescape\npress 1\n", nullptr},
        DialogCase{"PressAStaticText", "cmd 42\npress 801\n", "line 3: control 801 is no button"},
        DialogCase{"PressAMissingControl", "cmd 42\npress 9999\n",
                   "line 3: DL_HIGHSCORES has no control 9999"},
        DialogCase{"TypeIntoAStaticText", "cmd 42\ntext 801 Ada\n",
                   "line 3: control 801 is no edit field"},
        DialogCase{"AKeyWhileADialogIsOpen", "cmd 42\nkey left\n",
                   "line 3: 'key left' cannot act on the open dialog DL_HIGHSCORES"},
        DialogCase{"AnAnswerToADialog", "cmd 42\nanswer ok\n",
                   "line 3: 'answer ok' cannot act on the open dialog DL_HIGHSCORES"},
        DialogCase{"AnAnswerWithNothingOpen", "answer ok\n",
                   "line 2: answer while no dialog or message box is open"},
        DialogCase{"ClearScoresAnsweredNo", "cmd 42\npress 800\nanswer no\npress 1\n", nullptr},
        DialogCase{"ClearScoresAnsweredYes", "cmd 42\npress 800\nanswer yes\npress 1\n", nullptr},
        DialogCase{"APressWhileTheBoxAsks", "cmd 42\npress 800\npress 1\n",
                   "line 4: a message box is open: only answer lines can act on it"},
        DialogCase{"AButtonTheBoxLacks", "cmd 42\npress 800\nanswer cancel\n",
                   "line 4: the message box has no cancel button"},
        DialogCase{"SaveANamedWorld", "cmd 20\ncmd 21\ntext 12000 world one\npress 1\n", nullptr},
        DialogCase{"SaveWithNoNameStaysOpen", "cmd 20\ncmd 21\npress 1\nescape\n", nullptr},
        DialogCase{
            "ANameLongerThanTheField",
            "cmd 20\ncmd 21\ntext 12000 "
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaa"
            "\npress 1\ncmd 22\n"
            "select 12002 "
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n"
            "press 1\n",
            nullptr},
        DialogCase{"DoubleClickAnEditField", "cmd 20\ncmd 21\ndblclick 12000\n",
                   "line 4: control 12000 is no list box"},
        DialogCase{"DoubleClickWithNothingSelected",
                   "cmd 20\nset worldSaved 1\ncmd 22\ndblclick 12002\n",
                   "line 5: no entry is selected in list 12002"},
        DialogCase{"SelectAnEntryNotListed",
                   "cmd 20\nset worldSaved 1\ncmd 22\nselect 12002 none\n",
                   "line 5: list 12002 has no entry 'none'"},
        DialogCase{"LoadTheScoreFileAsAWorld",
                   "cmd 20\nset worldSaved 1\ncmd 22\nselect 12002 COILRUN.HI\npress 1\n", nullptr},
        DialogCase{"EnterAHighScore",
                   "set score 120\nset lives 0\nset state 6\ntick\nanswer ok\ntext 850 Ada\n"
                   "text 851 Snakes beware\npress 1\npress 1\nanswer yes\n",
                   nullptr},
        DialogCase{"SelectInAnEditField",
                   "set score 120\nset lives 0\nset state 6\ntick\nanswer ok\nselect 850 Ada\n",
                   "line 7: control 850 is no list box"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace coilrun

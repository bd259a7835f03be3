#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "artwork.h"
#include "command_line.h"
#include "data_directory.h"
#include "desktop_store.h"
#include "library_logging.h"
#include "main_window.h"
#include "qt_message_box.h"
#include "quit_signals.h"
#include "session/replay_file.h"
#include "version.h"
#include "window_place.h"
#include "window_settings.h"
#include "windowless_actions.h"

namespace {

namespace fs = std::filesystem;

// What the window manager adds around the window, an estimate: it tells only once the window
// shows.
constexpr QSize kWindowFrame(10, 30);

// The scale the window opens at: the one asked for on the command line, else the one asked
// for last time, else what fits. A scale too large for the screen gives way to the largest
// that fits; when the command line asked for it, standard error says so.
int WindowScale(int asked, int kept) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int fits = screen != nullptr
                         ? coilrun::DefaultScale(coilrun::ToScreenRect(screen->availableGeometry()))
                         : 2;
    const int wanted = asked > 0 ? asked : kept > 0 ? kept : fits;
    if (screen == nullptr) {
        return wanted;
    }
    const QSize free = screen->availableGeometry().size();
    const int fitting = coilrun::LargestFittingScale(wanted, free, kWindowFrame);
    if (fitting < wanted && asked > 0) {
        std::cerr << "coilrun: --scale " << asked << " does not fit the screen (" << free.width()
                  << " x " << free.height() << "); using " << fitting << "\n";
    }
    return fitting;
}

// The help pages lie beside the program in a build, and in share/coilrun once installed
// (the program itself in bin or games, beside share).
fs::path HelpDirectory() {
    const fs::path program = QCoreApplication::applicationDirPath().toStdString();
    const fs::path beside = program / "help";
    std::error_code error;
    if (fs::is_directory(beside, error)) {
        return beside;
    }
    return program.parent_path() / "share" / "coilrun" / "help";
}

// Where the scores and saved worlds go: the current directory, or the one the command line
// names, entered here. What stops them being kept there comes back in `problem`.
fs::path DataDirectory(const coilrun::CommandLine& line, std::string& problem) {
    std::error_code error;
    const fs::path current = fs::current_path(error);
    std::optional<fs::path> wanted;
    if (line.desktop) {
        wanted = coilrun::DesktopDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!wanted) {
            problem = "there is no home directory (HOME is not set)";
            return current;
        }
    } else if (!line.dataDirectory.empty()) {
        wanted = line.dataDirectory;
    }
    if (wanted) {
        if (const auto failed = coilrun::EnterDataDirectory(*wanted)) {
            problem = *failed;
            return fs::absolute(*wanted, error);
        }
    }
    const fs::path directory = fs::current_path(error);
    if (error) {
        problem = error.message();
    } else if (const auto unwritable = coilrun::UnwritableReason(directory)) {
        problem = *unwritable;
    }
    return directory;
}

// Whether a window could be shown: without a display, Qt would end the program on the spot.
bool DisplayToShowOn() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            return true;
        }
    }
    return false;
}

// A file named on the command line, as the caller meant it before the data directory was
// entered.
fs::path CallersPath(const fs::path& start, const std::string& name) {
    return name.empty() ? fs::path() : start / name;
}

int RunWindow(const coilrun::CommandLine& line, char* programName) {
    std::error_code error;
    const fs::path start = fs::current_path(error);
    // A file that is no replay is refused before anything of the game opens.
    std::vector<coilrun::ScriptStep> replay;
    int replayVersion = 0;
    std::string refusal;
    if (!line.replay.empty()) {
        coilrun::ReplayFile file = coilrun::ReadReplayFile(CallersPath(start, line.replay));
        refusal = file.problem;
        replay = std::move(file.steps);
        replayVersion = file.version;
    }
    if (!refusal.empty()) {
        std::cerr << "coilrun: " << refusal << "\n";
        if (!DisplayToShowOn()) {
            return 1;
        }
    }
    coilrun::SetLibraryLogging(line.verbose);
    // Qt sees the program's name only: every option was ours, and a value such as a file
    // name must not be taken for one of Qt's own.
    static int qtArgc = 1;
    static char* qtArgv[] = {programName, nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(QStringLiteral("Coilrun"));
    QApplication::setApplicationVersion(QStringLiteral(COILRUN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(COILRUN_APP_ID));
    const coilrun::Artwork art;
    QSettings settings(QStringLiteral("coilrun"), QStringLiteral("coilrun"));
    coilrun::KeptWindow kept = coilrun::ReadKeptWindow(settings);
    if (!refusal.empty()) {
        // Started from a file manager, the game would otherwise just not appear.
        coilrun::ModalStack modals;
        coilrun::ShowMessageBox(nullptr, QPoint(), refusal,
                                coilrun::kMbOk | coilrun::kMbIconExclamation, modals, art,
                                WindowScale(line.scale, kept.scale));
        return 1;
    }
    coilrun::MainWindowOptions options;
    options.scale = WindowScale(line.scale, kept.scale);
    options.recordPath = CallersPath(start, line.record);
    options.practice = line.practice;
    options.replay = std::move(replay);
    options.replayVersion = replayVersion;
    std::string problem;
    coilrun::DesktopStore records(DataDirectory(line, problem));
    // A replay that carries its records touches none of these, so nothing need be said.
    if (!problem.empty() && replayVersion < coilrun::kCarriedRecordsVersion) {
        options.storageProblem = "Scores cannot be kept in " + records.Folder() + ": " + problem +
                                 ". Play goes on; this session's scores last until Coilrun "
                                 "closes.";
    }
    options.helpDirectory = HelpDirectory();
    options.place = kept.place;
    coilrun::MainWindow window(art, records, options);
    // A desktop logging out, Ctrl+C or a closed terminal ends the game as Exit does, with
    // the status a shell gives a program the signal ends.
    const coilrun::QuitSignals quitSignals(
        [&window](int signal) { window.EndSession(128 + signal); });
    window.Start(static_cast<std::int64_t>(std::time(nullptr)));
    int exitCode = 0;
    if (const std::optional<int> quitEarly = window.QuitCode()) {
        exitCode = *quitEarly;
    } else {
        if (line.fullscreen || kept.fullscreen) {
            window.SetFullscreen(true);
        } else {
            window.ShowInWindow();
        }
        exitCode = QApplication::exec();
    }
    if (exitCode == 0 && window.RecordingLost()) {
        exitCode = 1;
    }
    if (line.scale > 0) {
        kept.scale = line.scale;
    }
    if (const std::optional<int> chosen = window.ChosenScale()) {
        kept.scale = *chosen;
    }
    kept.fullscreen = window.IsFullscreen();
    kept.place = window.Place();
    coilrun::KeepWindow(settings, kept);
    return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const coilrun::CommandLine line = coilrun::ParseCommandLine(argc, argv, coilrun::Program::Game);
    if (!line.problem.empty()) {
        std::cerr << "coilrun: " << line.problem << " (coilrun --help lists the options)\n";
        return 2;
    }
    if (line.action == coilrun::Action::Window) {
        return RunWindow(line, argv[0]);
    }
    return coilrun::RunWindowless(line, coilrun::Program::Game, std::cin, std::cout, std::cerr);
}

#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "desktop_store.h"
#include "main_window.h"
#include "shell_set_up.h"
#include "temp_directory.h"

namespace coilrun {

namespace fs = std::filesystem;

// Runs `act` on the next modal window that opens, from inside its own loop.
inline void OnNextModal(std::function<void(QWidget*)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start(5);
}

// Clicks the button `caption` (without its '&') of `dialog`, as a player could: a hidden
// button is passed over.
inline void PressButton(QWidget* dialog, const QString& caption) {
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text().remove(QLatin1Char('&')) == caption && button->isVisible()) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
}

// Clicks OK or Yes in `box`, where it has either.
inline void PressOkOrYes(QWidget* box) {
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        const QString caption = button->text().remove(QLatin1Char('&'));
        if (caption == QStringLiteral("OK") || caption == QStringLiteral("Yes")) {
            button->click();
            return;
        }
    }
}

// Presses `caption` in the next modal window that opens.
inline void PressOnNextModal(const QString& caption) {
    OnNextModal([caption](QWidget* modal) { PressButton(modal, caption); });
}

// What a message box or dialog says: its lines, as one text.
inline QString ShownWords(QWidget* box) {
    QStringList lines;
    for (QLabel* label : box->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            lines << label->text();
        }
    }
    return lines.join(QLatin1Char(' '));
}

// A window's options for replaying `file`, at scale 1.
inline MainWindowOptions ReplayOptions(const fs::path& file) {
    ReplayFile replay = ReadReplayFile(file.string());
    EXPECT_TRUE(replay.problem.empty()) << replay.problem;
    MainWindowOptions options;
    options.scale = 1;
    options.replay = std::move(replay.steps);
    options.replayVersion = replay.version;
    return options;
}

// A started window at `scale` over `records`, past its About box.
inline std::unique_ptr<MainWindow> StartedWindow(const Artwork& art, RecordStore& records,
                                                 int scale, const fs::path& helpDirectory) {
    MainWindowOptions options;
    options.scale = scale;
    options.helpDirectory = helpDirectory;
    auto window = std::make_unique<MainWindow>(art, records, options);
    PressOnNextModal(QStringLiteral("OK"));  // the About box
    window->Start(0);
    window->show();
    return window;
}

// A started window at scale 1 over `records`, past its About box, recording its session
// to `file`.
inline std::unique_ptr<MainWindow> RecordingWindow(const Artwork& art, RecordStore& records,
                                                   const fs::path& file, int seed = 0) {
    MainWindowOptions options;
    options.scale = 1;
    options.recordPath = file;
    auto window = std::make_unique<MainWindow>(art, records, options);
    PressOnNextModal(QStringLiteral("OK"));  // the About box
    window->Start(seed);
    window->show();
    return window;
}

struct WindowTest : ::testing::Test {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path dir = scratch.path();
    DesktopStore records{dir};
    std::unique_ptr<MainWindow> window;

    void SetUp() override { window = StartedWindow(art, records, 1, dir / "help"); }

    const GameRecord& Record() { return window->GameShell().GameView().record; }
    QWidget* View() { return window->centralWidget(); }
    QAction* Action(const QString& text) {
        for (QAction* action : window->menuBar()->findChildren<QAction*>()) {
            // A paint item's text ends with a tab and its key.
            if (action->text().section(QLatin1Char('\t'), 0, 0) == text) {
                return action;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
    QRgb ScreenPixel(int x, int y) { return View()->grab().toImage().pixel(x, y); }
};

}  // namespace coilrun

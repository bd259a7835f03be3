/*
 * Sends key presses and menu commands to a started MainWindow and checks where the keyboard ends
 * up, how Help opens and closes, and how menus and the game are drawn at other scales and in
 * fullscreen. Tests on WindowTest use its ready window at scale 1; the others build their own
 * because they need help pages, a recording or another scale. A modal box runs its own event loop
 * inside the command that opens it, so the press that closes it is queued before the command.
 * Tests that read a session's recording destroy the window first, so that the file is complete.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "command_ids.h"
#include "desktop_store.h"
#include "main_window.h"
#include "menu_style.h"
#include "temp_directory.h"
#include "window_fixture.h"

namespace coilrun {
namespace {

// The arrow keys reach the game: its window is active and the screen has the keyboard.
::testing::AssertionResult KeyboardWithTheGame(MainWindow& window) {
    // Focus and activation change through window-system events. Those already queued are delivered
    // first, and the short wait lets in those that a closing window sets off afterwards.
    QApplication::processEvents();
    QTest::qWait(20);
    if (QApplication::activeWindow() != &window) {
        return ::testing::AssertionFailure() << "the game's window is not active";
    }
    // Asked only once the window is known to be active: with no active window there is no focus
    // widget either, and this message would hide the real cause.
    if (QApplication::focusWidget() != window.centralWidget()) {
        return ::testing::AssertionFailure() << "the keyboard is elsewhere";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WindowTest, TheKeyboardComesBackWhenADialogCloses) {
    PressOnNextModal(QStringLiteral("OK"));  // the About box
    window->GameShell().Command(kCmdAbout);
    EXPECT_TRUE(KeyboardWithTheGame(*window));
}

// SetUp names a help folder inside the scratch directory and nothing here creates it, so the help
// command ends in a message box instead of the help window.
TEST_F(WindowTest, TheKeyboardComesBackWhenAMessageBoxCloses) {
    PressOnNextModal(QStringLiteral("OK"));
    window->GameShell().Command(kCmdHelpIndex);  // no pages here: "Error running help."
    EXPECT_TRUE(KeyboardWithTheGame(*window));
}

TEST_F(WindowTest, TheKeyboardComesBackWhenAMenuCloses) {
    QMenu* game = window->menuBar()->actions().value(0)->menu();
    ASSERT_NE(game, nullptr);
    // Focus is moved off the game by hand first. Otherwise the final check would also pass if the
    // menu had never taken the keyboard at all.
    window->menuBar()->setFocus();
    // popup() returns at once where exec() would block, so the test can hide the menu itself and
    // needs no queued press.
    game->popup(window->mapToGlobal(QPoint(0, 0)));
    QApplication::processEvents();
    game->hide();
    EXPECT_TRUE(KeyboardWithTheGame(*window));
}

TEST(HelpBesideTheGame, ClosesWithEscapeAndCtrlWAndGivesTheKeyboardBack) {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records(scratch.path());
    auto window = StartedWindow(art, records, 1, COILRUN_HELP_DIR);
    // Gives the command anew at each call, since the round before has closed the window. Help is
    // not modal, so it is found by its title among the top-level widgets; that list holds hidden
    // ones too, which is why the caller checks isVisible() separately.
    auto help = [&]() -> QWidget* {
        window->GameShell().Command(kCmdHelpPlaying);
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->windowTitle() == QStringLiteral("Coilrun Help")) {
                return top;
            }
        }
        return nullptr;
    };
    // The second round also shows that Help opens again after Escape has closed it.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        QWidget* shown = help();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->isVisible());
        // Right of the game, else left of it, else at the screen's right edge.
        const QRect game = window->frameGeometry();
        // Frames are compared, not client areas, so that borders may not overlap either.
        // QRect::right() is the last column inside: a game frame at 0 and 552 wide ends at 551,
        // and Help starting at 552 passes.
        const QRect beside = shown->frameGeometry();
        const QRect screen = shown->screen()->availableGeometry();
        EXPECT_TRUE(beside.left() > game.right() || beside.right() < game.left() ||
                    beside.right() == screen.right())
            << "at " << beside.x() << "," << beside.y();
        // Sent to the native window rather than to a widget, so Qt finds the receiver or the
        // shortcut itself, as it does for a real key.
        QTest::keySequence(shown->windowHandle(), keys);
        EXPECT_FALSE(shown->isVisible());
        EXPECT_TRUE(KeyboardWithTheGame(*window));
    }
}

TEST(HelpBesideTheGame, F1OpensTheIndex) {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records(scratch.path());
    auto window = StartedWindow(art, records, 1, COILRUN_HELP_DIR);
    window->activateWindow();
    // Without this wait the key could arrive before the window is active, and F1 would fail for a
    // reason that has nothing to do with Help.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->windowHandle(), Qt::Key_F1);
    QTest::qWait(20);
    QTextBrowser* page = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowTitle() == QStringLiteral("Coilrun Help") && top->isVisible()) {
            page = top->findChild<QTextBrowser*>();
        }
    }
    ASSERT_NE(page, nullptr) << "F1 opened no help";
    // fileName() drops the folder, so the check holds wherever COILRUN_HELP_DIR lies.
    EXPECT_EQ(page->source().fileName(), QStringLiteral("index.html"));
}

// The second press has to lead back to NewGame, not on to Playing: the window has only just
// started, and a pause must not skip that state.
TEST_F(WindowTest, ThePauseKeyIsThePauseButton) {
    QTest::keyClick(View(), Qt::Key_Pause);
    EXPECT_EQ(Record().state, Paused);
    EXPECT_EQ(window->GameShell().PauseCaption(), "Resume");
    QTest::keyClick(View(), Qt::Key_Pause);
    EXPECT_EQ(Record().state, NewGame);
    EXPECT_EQ(window->GameShell().PauseCaption(), "Pause");
}

TEST(PauseKey, IsRecordedAsAClickOnThePauseButtonAndOnlyTheGamesKeysReachIt) {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records(scratch.path());
    const fs::path file = scratch.path() / "session.txt";
    {
        // The inner scope destroys the window before the file is opened below, so nothing of the
        // recording is still held back by the writer.
        const auto window = RecordingWindow(art, records, file);
        QTest::keyClick(window->centralWidget(), Qt::Key_Pause);
        QTest::keyClick(window->centralWidget(), Qt::Key_F11);
        // Of these only the letter is a key the game takes (GameKeys).
        QTest::keyClick(window->centralWidget(), Qt::Key_5);
        QTest::keyClick(window->centralWidget(), Qt::Key_B);
        window->close();
    }
    std::ifstream in(file);
    const std::string recorded((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    EXPECT_NE(recorded.find(" cmd 55\n"), std::string::npos) << recorded;
    const std::size_t key = recorded.find(" key ");
    // The text from the first " key " up to its line end must be B. The search from key + 1 then
    // finds no second one, so Pause, F11 and 5 left no key line.
    EXPECT_EQ(recorded.substr(key, recorded.find('\n', key) - key), " key B") << recorded;
    EXPECT_EQ(recorded.find(" key ", key + 1), std::string::npos) << recorded;
}

TEST_F(WindowTest, HelpStandsAtTheRightEndOfTheMenuBar) {
    QMenuBar* bar = window->menuBar();
    QAction* custom = Action(QStringLiteral("&Custom"));
    QAction* help = Action(QStringLiteral("&Help"));
    ASSERT_TRUE(custom && help);
    // A gap of more than 200 pixels tells a Help pushed to the right end from one that merely
    // follows Custom.
    EXPECT_GT(bar->actionGeometry(help).left(), bar->actionGeometry(custom).right() + 200);
    EXPECT_GE(bar->actionGeometry(help).right(), bar->width() - 20);
}

TEST_F(WindowTest, PaintItemsShowTheirTileAndKey) {
    QAction* block = Action(QStringLiteral("Push Block"));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->text().endsWith(QStringLiteral("\tB")));
    // 12 x 12 is the tile's own size, so the icon is not scaled. Both images get one format
    // because QImage's comparison looks at the format as well as the pixels.
    const QImage icon =
        block->icon().pixmap(12, 12).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(icon, art.Tile(PushBlock).convertToFormat(QImage::Format_RGB32));
    // The wall pieces' pictures show their shapes: any two differ in a whole arm of the bar,
    // not in a pixel or two as their tiles do.
    std::vector<std::pair<QString, QImage>> walls;
    for (QAction* item : Action(QStringLiteral("Paint &Item"))->menu()->actions()) {
        if (item->text().contains(QStringLiteral("Wall"))) {
            walls.emplace_back(item->text(), item->icon().pixmap(12, 12).toImage().convertToFormat(
                                                 QImage::Format_RGB32));
        }
    }
    // Guards the loops below: if the items were renamed, the list would be empty and the
    // comparisons would pass without comparing anything.
    ASSERT_EQ(walls.size(), 11u);
    for (std::size_t a = 0; a < walls.size(); ++a) {
        // Starting b after a takes each pair once: 11 pictures make 55 pairs.
        for (std::size_t b = a + 1; b < walls.size(); ++b) {
            int differing = 0;
            for (int y = 0; y < 12; ++y) {
                for (int x = 0; x < 12; ++x) {
                    // The comparison adds 0 or 1, so this counts differing pixels out of 144.
                    differing += walls[a].second.pixel(x, y) != walls[b].second.pixel(x, y);
                }
            }
            EXPECT_GE(differing, 12)
                << walls[a].first.toStdString() << " and " << walls[b].first.toStdString();
        }
    }
}

// The menus under `actions`, submenus and all.
std::vector<QMenu*> MenusOf(const QList<QAction*>& actions) {
    // Goes depth first: a menu stands before its own submenus, and an action without a menu adds
    // nothing. A menu with no submenus yields an empty list, which ends the recursion.
    std::vector<QMenu*> menus;
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            menus.push_back(menu);
            const std::vector<QMenu*> inside = MenusOf(menu->actions());
            menus.insert(menus.end(), inside.begin(), inside.end());
        }
    }
    return menus;
}

// The menu as it draws itself, laid out as it would open.
QImage MenuPicture(QMenu& menu) {
    // A menu that has never been opened does not have its final size yet, and grab() draws the
    // widget at whatever size it has.
    menu.resize(menu.sizeHint());
    return menu.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The left end of `action`'s row, `width` pixels at scale 1: where the check mark and the
// picture stand, short of the text.
QImage RowStart(QMenu& menu, QAction* action, int width, int scale) {
    const QRect row = menu.actionGeometry(action);
    // Only the width is multiplied, since the row's height is measured in scaled pixels already. A
    // width of 16 at scale 3 copies 48 x 54 pixels from a row of 18 * 3.
    return MenuPicture(menu).copy(row.left(), row.top(), width * scale, row.height());
}

TEST(WindowScale, TheMenusGrowWithTheGameAndTheClientAreaStaysExact) {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records(scratch.path());
    QImage checkAtOne;
    QImage pictureAtOne;
    // Scale 1 has to come first: its pictures are the patterns that the later rounds enlarge and
    // compare with.
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        auto window = StartedWindow(art, records, scale, scratch.path() / "help");
        // Applies the pending layout now; the sizes below would otherwise depend on whether the
        // event loop had got round to it.
        window->layout()->activate();
        QMenuBar* bar = window->menuBar();
        EXPECT_EQ(bar->font().pixelSize(), 13 * scale);
        EXPECT_EQ(bar->height(), 18 * scale);
        // The menu bar's height comes on top of the game's: at scale 2 the window is 1104 wide and
        // 712 + 36 = 748 high.
        EXPECT_EQ(window->size(), QSize(552 * scale, 356 * scale + bar->height()));
        EXPECT_EQ(window->centralWidget()->geometry(),
                  QRect(0, bar->height(), 552 * scale, 356 * scale));
        QAction* help = bar->actions().constLast();
        EXPECT_EQ(help->text(), QStringLiteral("&Help"));
        EXPECT_EQ(bar->actionGeometry(help).right(), bar->width() - 1) << "still at the right";

        QMenu* options = nullptr;
        QMenu* paintItems = nullptr;
        for (QMenu* menu : MenusOf(bar->actions())) {
            EXPECT_EQ(menu->font().pixelSize(), 13 * scale) << menu->title().toStdString();
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    EXPECT_EQ(menu->actionGeometry(action).height(), 18 * scale)
                        << action->text().toStdString();
                }
            }
            // A title that does not match keeps what was found before, so the pointer stays null
            // only if no menu bears the title, and the ASSERT below catches that.
            options = menu->title() == QStringLiteral("&Options") ? menu : options;
            paintItems = menu->title() == QStringLiteral("Paint &Item") ? menu : paintItems;
        }
        ASSERT_TRUE(options && paintItems);
        QAction* block = paintItems->actions().value(1);
        // The picture of this row includes its checked look, so the item must be checked in each
        // round for the rows to be comparable.
        ASSERT_TRUE(block->isChecked());
        EXPECT_EQ(block->icon()
                      .pixmap(QSize(12, 12) * scale)
                      .toImage()
                      .convertToFormat(QImage::Format_RGB32),
                  Enlarged(art.Tile(PushBlock), scale).convertToFormat(QImage::Format_RGB32));

        // The check mark and the tile beside Push Block are the scale-1 ones blown up pixel
        // for pixel, in the same place.
        const QImage check = RowStart(*options, options->actions().value(0), 16, scale);
        const QImage picture = RowStart(*paintItems, block, 30, scale);
        if (scale == 1) {
            checkAtOne = check;
            pictureAtOne = picture;
        } else {
            EXPECT_EQ(check, Enlarged(checkAtOne, scale));
            EXPECT_EQ(picture, Enlarged(pictureAtOne, scale));
        }
        window->close();
    }
    // (8, 9) is the middle of the 16 x 18 row start and (1, 1) its corner. If no mark were drawn,
    // blank rows would match at each scale and the comparisons above would prove nothing.
    EXPECT_NE(checkAtOne.pixel(8, 9), checkAtOne.pixel(1, 1)) << "a check mark shows at all";
}

// The game's clocks run meanwhile, so what F11 did not do is read from the session's
// recording, which holds every key that reached the game.
TEST(WindowFullscreen, CentresTheGameOnBlackAndF11LeavesIt) {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records(scratch.path());
    auto window = RecordingWindow(art, records, scratch / "session.txt");
    const auto View = [&] { return window->centralWidget(); };
    // Taken before the switch, as the pattern for the fullscreen pixel compared below.
    const QImage windowed = View()->grab().toImage();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->windowHandle(), Qt::Key_F11);
    QTest::qWait(50);
    ASSERT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(window->menuBar()->isVisible());
    const auto* view = static_cast<ScreenView*>(View());
    const int scale = view->Scale();
    EXPECT_EQ(scale, LargestScaleWithin(View()->size()));
    EXPECT_EQ(window->menuBar()->height(), MenuBarHeight(scale)) << "the menus at its scale";
    const QImage full = View()->grab().toImage();
    // The game's top left corner within the view, with the spare room halved: a view of 1920 x
    // 1000 at scale 2 gives (1920 - 1104) / 2 = 408 and (1000 - 712) / 2 = 144.
    const QPoint origin((full.width() - 552 * scale) / 2, (full.height() - 356 * scale) / 2);
    // Where the game fills the whole width there is no column to its left, and x - 1 would lie
    // outside the image.
    if (origin.x() > 0) {
        EXPECT_EQ(full.pixel(origin.x() - 1, origin.y() + 10), 0xFF000000u) << "black beside it";
    }
    // Game pixel (300, 3) becomes a square of scale x scale pixels; this reads the square's top
    // left one.
    EXPECT_EQ(full.pixel(origin + QPoint(300, 3) * scale), windowed.pixel(300, 3));
    QTest::keyClick(window->windowHandle(), Qt::Key_F11);
    QTest::qWait(50);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(View()->size(), QSize(552, 356));
    window.reset();
    std::ifstream recorded(scratch / "session.txt");
    const std::string session((std::istreambuf_iterator<char>(recorded)), {});
    // The end line shows that the recording is complete. Without it, a file cut short would also
    // hold no " key " and the next check would mean nothing.
    EXPECT_NE(session.find("# end "), std::string::npos) << session;
    EXPECT_EQ(session.find(" key "), std::string::npos) << "F11 never reaches the game";
}

}  // namespace
}  // namespace coilrun

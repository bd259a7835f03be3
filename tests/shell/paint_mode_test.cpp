/*
 * Plays paint-mode sessions through text scripts and checks the trace, the state dump and the
 * files left in the run's directory. Script lines run in order, so an answer, text or press must
 * follow the command that opens its box or dialog. Command 20 enters paint mode, 21 saves, 22
 * loads, 25 plays and 45 clears; state 7 is paint mode. Many expectations turn on worldSaved,
 * which decides whether Play and Load ask before going on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "paint_items.h"
#include "script_harness.h"

namespace coilrun {
namespace {

// The board dump's cell (column, row) as its two hex digits.
std::string Cell(const ScriptOutcome& run, int column, int row) {
    const std::string board = run.DumpValue("board");
    // Rows are quoted strings of 94 digits, separated by commas: ["..","..",...]
    const std::size_t start = 1 + static_cast<std::size_t>(row) * 97 + 1;
    // The two 1s skip the opening bracket and quote, and 97 is a row's two quotes, 94 digits and
    // comma. Column 3 of row 1 is thus read from 2 + 97 + 6 = 105.
    return board.substr(start + 2 * static_cast<std::size_t>(column), 2);
}

long Count(const ScriptOutcome& run, const std::string& line) {
    return std::count(run.trace.begin(), run.trace.end(), line);
}

TEST(PaintMode, EnteringClearsTheBoardAndEnablesTheEditor) {
    const ScriptOutcome run = RunHeadless("cmd 303\nput 5 5 10\ncmd 20\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.DumpNumber("state"), 7);
    EXPECT_EQ(run.DumpNumber("paintItem"), 10) << "an item chosen before is replaced by Push Block";
    EXPECT_EQ(run.DumpValue("menu"), "{\"checked\":[20,41,43,44,46,301],\"greyed\":[]}");
    EXPECT_EQ(run.DumpValue("cursor"), "\"CU_PAINT\"");
    EXPECT_EQ(Cell(run, 5, 5), "00");
    EXPECT_EQ(Cell(run, 23, 14), "06") << "the repaint puts the player back";
    EXPECT_EQ(Cell(run, 0, 5), "ff") << "the ring keeps its codes";
}

TEST(PaintMode, ClicksPaintTheCellUnderThePointerOnly) {
    struct Case {
        int x, y;
        int column, row;  // 0 when nothing is painted
    };
    // A cell is 12 pixels square: the column is (x + 6) / 12 and the row (y - 14) / 12, rounded
    // down. So 545, 349 gives 45, 27, the last cell inside the ring, while x = 546 gives column
    // 46, which belongs to the ring and is not painted. The second row of cases goes one pixel
    // beyond each of the four sides.
    const Case cases[] = {
        {545, 349, 45, 27}, {6, 26, 1, 1},    {17, 37, 1, 1}, {18, 38, 2, 2},
        {546, 100, 0, 0},   {100, 350, 0, 0}, {5, 100, 0, 0}, {100, 25, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string click = "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        const ScriptOutcome run = RunHeadless("cmd 20\ntrace draw on\n" + click + "dump\n");
        ASSERT_EQ(run.status, 0) << run.errors;
        if (c.column == 0) {
            // The dump fills the last trace line, so a click that painted would leave its draw
            // line just before it.
            EXPECT_EQ(run.trace[run.trace.size() - 2].rfind("draw", 0), std::string::npos) << click;
        } else {
            EXPECT_EQ(Cell(run, c.column, c.row), "0a") << click;
            EXPECT_EQ(run.DumpNumber("worldSaved"), 0);
        }
    }
    const ScriptOutcome playing = RunHeadless("tick\ntick\ntrace draw on\nclick 100 100\ndump\n");
    EXPECT_EQ(playing.trace[playing.trace.size() - 2].rfind("draw", 0), std::string::npos)
        << "clicks paint only in paint mode";
}

TEST(PaintMode, LetterKeysChooseThePieceOfTheirPlaceInTheBlock) {
    struct Case {
        const char* key;
        int code;
        int command;
    };
    const Case cases[] = {{"Q", 20, 308}, {"W", 14, 306}, {"E", 19, 309}, {"A", 15, 304},
                          {"S", 21, 312}, {"D", 16, 305}, {"Z", 17, 310}, {"X", 13, 307},
                          {"C", 18, 311}, {"F", 0, 300},  {"B", 10, 301}, {"V", 11, 302},
                          {"H", 12, 303}};
    for (const Case& c : cases) {
        // P and the left arrow have no paint item, so sending them after the letter shows that
        // such keys leave the choice as it was.
        const ScriptOutcome run =
            RunHeadless(std::string("cmd 20\nkey ") + c.key + "\nkey P\nkey left\ndump\n");
        EXPECT_EQ(run.DumpNumber("paintItem"), c.code) << c.key;
        EXPECT_NE(run.DumpValue("menu").find(std::to_string(c.command)), std::string::npos);
    }
}

TEST(PaintMode, EachWallPieceJoinsTowardsTheMiddleOfItsKeysBlock) {
    const char* const block[3] = {"QWE", "ASD", "ZXC"};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const char key = block[row][column];
            const PaintItem* item = PaintItemForKey(key);
            ASSERT_NE(item, nullptr) << key;
            // Each key joins on the sides that face the centre: Q, top left, joins right and down,
            // and W, top middle, joins down alone. S sits in the centre and gets 0, a wall that
            // joins nothing, which differs from the -1 of a tile that is no wall piece.
            const int toward = (column == 0 ? kJoinsRight : 0) | (column == 2 ? kJoinsLeft : 0) |
                               (row == 0 ? kJoinsDown : 0) | (row == 2 ? kJoinsUp : 0);
            EXPECT_EQ(WallJoins(item->code), toward) << key;
        }
    }
    EXPECT_EQ(WallJoins(VerticalWall), kJoinsUp | kJoinsDown);
    EXPECT_EQ(WallJoins(HorizontalWall), kJoinsLeft | kJoinsRight);
    for (TileCode other : {Empty, PushBlock, PlayerRight, PassWall}) {
        EXPECT_EQ(WallJoins(other), -1) << int{other};
    }
}

TEST(PaintMode, PlayRightAfterStartAsksToSaveButNotTheSecondTime) {
    const ScriptOutcome first = RunHeadless("cmd 20\ncmd 25\nanswer no\ndump\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_TRUE(first.Traced("message 35 Save modified world?"));
    EXPECT_EQ(first.DumpNumber("state"), 0);
    EXPECT_EQ(first.DumpNumber("customPlay"), 1);
    EXPECT_EQ(first.DumpNumber("worldSaved"), 1);
    EXPECT_EQ(first.DumpValue("cursor"), "\"CU_COILRUN\"");

    // The first No set worldSaved to 1, and entering paint mode again does not set it back. The
    // second Play therefore asks nothing, and the script gives it no answer.
    const ScriptOutcome again = RunHeadless("cmd 20\ncmd 25\nanswer no\ncmd 20\ncmd 25\ndump\n");
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(Count(again, "message 35 Save modified world?"), 1);
}

TEST(PaintMode, CancellingPlaysQuestionKeepsPaintingWithTheItemsGreyed) {
    const ScriptOutcome run =
        RunHeadless("cmd 20\ncmd 25\nanswer cancel\nclick 30 30\ncmd 45\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.DumpNumber("state"), 7);
    // Entering paint mode greys nothing; it is the cancelled question that greys these five.
    // Command 45 would empty the board, so the cell painted just before it shows whether the
    // greyed command was refused.
    EXPECT_EQ(run.DumpValue("menu"),
              "{\"checked\":[20,41,43,44,46,301],\"greyed\":[21,22,25,45,47]}");
    EXPECT_EQ(Cell(run, 3, 1), "0a") << "painting still works, and the greyed Clear did nothing";
}

TEST(PaintMode, PlayStartsACustomGameOnThePaintedBoard) {
    const ScriptOutcome run =
        RunHeadless("cmd 20\nclick 30 30\ncmd 25\nanswer no\ntick\ntick\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // Play itself leaves state 0; the two ticks after it bring the game to state 1.
    EXPECT_EQ(run.DumpNumber("state"), 1);
    EXPECT_EQ(run.DumpNumber("snakesLeft"), 0) << "custom play counts kills from 0";
    EXPECT_EQ(Cell(run, 3, 1), "0a") << "the painted world is not reloaded";
    EXPECT_TRUE(run.Traced("status 4 0 1 0"));
}

TEST(PaintMode, SaveThenLoadBringsTheWorldBackWithASingleWallRing) {
    // Clear runs between Save and Load, so the painted cells found at the end can come only from
    // the file.
    const ScriptOutcome run = RunHeadless(
        "cmd 20\nclick 30 30\nkey S\nclick 100 100\ncmd 21\ntext 12000 castle.wld\npress 1\n"
        "cmd 45\ncmd 22\nanswer no\nselect 12002 castle.wld\ndblclick 12002\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // One byte for each cell, ring included: 47 columns times 29 rows.
    EXPECT_EQ(std::filesystem::file_size(run.directory / "castle.wld"), 1363u);
    EXPECT_EQ(Count(run, "message 35 Save modified world?"), 1)
        << "Clear after the save is a change";
    EXPECT_EQ(Cell(run, 3, 1), "0a");
    // Key S chose code 21, hex 15, and the click at 100, 100 falls on column 106 / 12 = 8 and row
    // 86 / 12 = 7.
    EXPECT_EQ(Cell(run, 8, 7), "15");
    EXPECT_EQ(Cell(run, 0, 0), "15") << "a loaded world has a SingleWall ring";
    EXPECT_EQ(run.DumpNumber("state"), 7);
    EXPECT_EQ(run.DumpNumber("worldSaved"), 1);
    EXPECT_TRUE(run.Traced("enddialog DL_LOADWORLD"));
}

TEST(PaintMode, LoadAsksFirstWhenThereAreChanges) {
    // Clear marks a change; the question comes first, and Cancel stops there.
    const ScriptOutcome cancel = RunHeadless("cmd 20\nclick 30 30\ncmd 22\nanswer cancel\ndump\n");
    ASSERT_EQ(cancel.status, 0) << cancel.errors;
    EXPECT_FALSE(cancel.Traced("dialog DL_LOADWORLD"));
    // No, then cancelling the dialog, keeps the painted world and counts it as saved.
    const ScriptOutcome no = RunHeadless("cmd 20\nclick 30 30\ncmd 22\nanswer no\nescape\ndump\n");
    ASSERT_EQ(no.status, 0) << no.errors;
    EXPECT_EQ(Cell(no, 3, 1), "0a");
    EXPECT_EQ(no.DumpNumber("worldSaved"), 1);
    EXPECT_TRUE(no.Traced("invalidate"));
    // Yes runs the Save dialog first.
    const ScriptOutcome yes = RunHeadless(
        "cmd 20\nclick 30 30\ncmd 22\nanswer yes\ntext 12000 first\npress 1\npress 2\n");
    ASSERT_EQ(yes.status, 0) << yes.errors;
    EXPECT_TRUE(std::filesystem::exists(yes.directory / "first"));
}

TEST(PaintMode, CancellingSaveStillCountsTheWorldAsSaved) {
    // Escape closes the Save dialog without writing a file, yet Play then starts without asking. A
    // save that was tried and failed is different: it leaves worldSaved at 0.
    const ScriptOutcome run = RunHeadless("cmd 20\nclick 30 30\ncmd 21\nescape\ncmd 25\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Count(run, "message 35 Save modified world?"), 0);
    EXPECT_EQ(run.DumpNumber("state"), 0);
}

TEST(PaintMode, AFailedSaveLeavesTheWorldUnsavedAndLoadDoesNotDropIt) {
    // A name in a folder that does not exist cannot be saved.
    const ScriptOutcome menu = RunHeadless(
        "cmd 20\nclick 30 30\ncmd 21\ntext 12000 none/w\npress 1\ndump\n"
        "cmd 22\nanswer yes\ntext 12000 none/w\npress 1\ndump\n");
    ASSERT_EQ(menu.status, 0) << menu.errors;
    // Both saves fail, the one from the menu and the one Load runs after Yes. Each reports the
    // full path, and the script still ends with status 0.
    EXPECT_EQ(menu.errors, "coilrun: " + (menu.directory / "none" / "w").string() +
                               ": No such file or directory\n"
                               "coilrun: " +
                               (menu.directory / "none" / "w").string() +
                               ": No such file or directory\n");
    EXPECT_EQ(menu.DumpNumber("worldSaved"), 0);
    EXPECT_EQ(Count(menu, "message 35 Save modified world?"), 1) << "Load still asks";
    EXPECT_FALSE(menu.Traced("dialog DL_LOADWORLD")) << "the save asked for failed";
    EXPECT_EQ(Cell(menu, 3, 1), "0a") << "the painted world stays";
}

TEST(PaintMode, TheSaveDialogIgnoresAnEmptyNameAndTakesAtMost79Characters) {
    const std::string longName(90, 'n');
    // The first press finds no name and leaves the dialog open, so the text and the second press
    // reach the same dialog. Of the 90 letters typed, 79 make the file name.
    const ScriptOutcome run =
        RunHeadless("cmd 20\ncmd 21\npress 1\ntext 12000 " + longName + "\npress 1\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(run.directory / std::string(79, 'n')));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.directory),
                            std::filesystem::directory_iterator()),
              2)
        << "COILRUN.HI and the one world";
}

TEST(PaintMode, TheLoadDialogBrowsesDirectoriesAndRemembersWhereItWas) {
    const TempDirectory scratch;
    const std::filesystem::path dir = scratch.path();
    std::filesystem::create_directory(dir / "maps");
    // Binary mode matters: Push Block's code 10 is also the newline byte, which a text stream on
    // Windows would write as two bytes, making the file longer than 1363.
    std::ofstream(dir / "maps" / "castle.wld", std::ios::binary) << std::string(1363, '\x0a');
    const ScriptOutcome run =
        RunHeadlessIn(dir,
                      "cmd 20\ncmd 22\nanswer no\nselect 12002 [maps]\ndblclick 12002\nescape\n"
                      "cmd 21\ntext 12000 here\npress 1\ncmd 22\nselect 12002 castle.wld\ndblclick "
                      "12002\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string maps = "item 12001 " + (dir / "maps").string();
    EXPECT_TRUE(run.Traced("item 12001 " + dir.string()));
    EXPECT_EQ(Count(run, maps), 2) << "the second Load opens where browsing left off";
    EXPECT_TRUE(std::filesystem::exists(dir / "maps" / "here")) << "a bare name saves there too";
    EXPECT_FALSE(std::filesystem::exists(dir / "here"));
    // The score table stays in the directory the run began in, even after the dialogs have moved
    // to maps.
    EXPECT_TRUE(std::filesystem::exists(dir / "COILRUN.HI"));
    EXPECT_FALSE(std::filesystem::exists(dir / "maps" / "COILRUN.HI"));
    EXPECT_EQ(Cell(run, 10, 10), "0a") << "castle.wld is all push blocks inside";
    EXPECT_EQ(Cell(run, 23, 14), "06") << "the repaint puts the player over the loaded cell";
    // The listing of the first directory: the parent, the subdirectory, then the files.
    const auto first = std::find(run.trace.begin(), run.trace.end(), "clear 12002");
    ASSERT_NE(first, run.trace.end());
    EXPECT_EQ(std::vector<std::string>(first, first + 5),
              (std::vector<std::string>{"clear 12002", "list 12002 [..]", "list 12002 [maps]",
                                        "list 12002 COILRUN.HI", "item 12001 " + dir.string()}));
}

TEST(PaintMode, ANameThatIsNoUtf8IsListedReadablyAndLoads) {
    const TempDirectory scratch;
    std::ofstream(scratch / (std::string("w") + '\xe9'), std::ios::binary)
        << std::string(1363, '\x0a');
    // The script gets the four characters \xe9 as text and reads them as one byte, and the trace
    // writes that byte back the same way. On its own the byte is not valid UTF-8.
    const ScriptOutcome run = RunHeadlessIn(
        scratch.path(), "cmd 20\ncmd 22\nanswer no\nselect 12002 w\\xe9\ndblclick 12002\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(run.Traced("list 12002 w\\xe9"));
    EXPECT_EQ(Cell(run, 10, 10), "0a");
}

}  // namespace
}  // namespace coilrun

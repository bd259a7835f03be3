/*
 * Checks the script language in both directions: text to event and back through the formatter,
 * then whole scripts through the reader. The single-line tests go through Parse, which splits a
 * line before its words become an event, and they compare events by their formatted text. The
 * reader tests feed a stream instead, since a board spans many lines and line numbers matter only
 * there. Refused lines are checked by their exact message, and in the reader by the line number as
 * well. One test stands apart and checks which buttons a message box style gives.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "script/script_event.h"
#include "script/script_reader.h"
#include "shell_services.h"

namespace coilrun {
namespace {

// Splitting the line must succeed even for a command that does not exist; such a command is
// refused only in the second stage, through `problem`. The 1 is the line number, which these tests
// do not look at.
ParsedEvent Parse(const std::string& text) {
    ScriptLine line;
    EXPECT_TRUE(ParseScriptLine(text, 1, line)) << text;
    return ParseScriptEvent(line);
}

// What the recorder writes must read back as the same command: every kind of line formats
// to its canonical text, and that text parses to the event again.
TEST(ScriptEvent, EveryKindOfLineFormatsBackToItsCanonicalText) {
    // The left side is what a script may hold, the right what the formatter writes. They differ
    // where two spellings mean the same: 38 is the virtual-key code of the up arrow, and a
    // notification code of 0 is the default and is dropped. Code 112 is neither an arrow nor a
    // letter and stays a number. The text after a control id keeps its double and trailing spaces,
    // and may be empty.
    const std::pair<std::string, std::string> cases[] = {
        {"tick", "tick"},
        {"power", "power"},
        {"dump", "dump"},
        {"key left", "key left"},
        {"key 38", "key up"},
        {"key Q", "key Q"},
        {"key 112", "key 112"},
        {"cmd 55", "cmd 55"},
        {"cmd 55 0", "cmd 55"},
        {"cmd 55 5", "cmd 55 5"},
        {"menu open", "menu open"},
        {"menu close", "menu close"},
        {"click 0 65535", "click 0 65535"},
        {"minimize", "minimize"},
        {"seed 4294967295", "seed 4294967295"},
        {"set holdState -32768", "set holdState -32768"},
        {"player 0 28 -1", "player 0 28 -1"},
        {"put 46 0 255", "put 46 0 255"},
        {"snake 9 21 0 -1 -32768 32767 1", "snake 9 21 0 -1 -32768 32767 1"},
        {"trace draw on", "trace draw on"},
        {"trace draw off", "trace draw off"},
        {"answer ok", "answer ok"},
        {"answer cancel", "answer cancel"},
        {"answer yes", "answer yes"},
        {"answer no", "answer no"},
        {"text 850 Ada  Lovelace ", "text 850 Ada  Lovelace "},
        {"text 850 ", "text 850 "},
        {"press 800", "press 800"},
        {"escape", "escape"},
        {"select 12002 [..]", "select 12002 [..]"},
        {"dblclick 12002", "dblclick 12002"},
    };
    for (const auto& [line, canonical] : cases) {
        const ParsedEvent parsed = Parse(line);
        ASSERT_TRUE(parsed.event.has_value()) << line << ": " << parsed.problem;
        const std::string formatted = FormatScriptEvent(*parsed.event);
        EXPECT_EQ(formatted, canonical) << line;
        // The canonical text is parsed once more, because a formatter could write the expected
        // words and the parser still refuse them.
        const ParsedEvent again = Parse(formatted);
        ASSERT_TRUE(again.event.has_value()) << formatted;
        EXPECT_EQ(FormatScriptEvent(*again.event), canonical);
    }
}

TEST(ScriptEvent, ATrailOf22SlotsFormatsBack) {
    std::string line = "trail 3";
    for (int slot = 0; slot < kTrailSlots; ++slot) {
        // Even slots hold -1 -1 and odd ones their own number and 27, so the line begins "trail 3
        // -1 -1 1 27 -1 -1 3 27". As neighbouring slots differ, a slot lost, swapped or shifted
        // changes the text.
        line += slot % 2 == 0 ? " -1 -1" : " " + std::to_string(slot) + " 27";
    }
    const ParsedEvent parsed = Parse(line);
    ASSERT_TRUE(parsed.event.has_value()) << parsed.problem;
    EXPECT_EQ(FormatScriptEvent(*parsed.event), line);
}

TEST(ScriptEvent, LinesThatAreNoCommandSayWhy) {
    // Commands and letters are case-sensitive, and a number takes no plus sign. Most bad numbers
    // lie one past their range: 256 for a key, 65536 for a command, 32768 for a signed 16-bit
    // field. Argument positions in the messages count from 1 after the command word.
    const std::pair<const char*, const char*> cases[] = {
        {"fly", "unknown command 'fly'"},
        {"Tick", "unknown command 'Tick'"},
        {"tick 1", "tick takes no arguments"},
        {"escape now", "escape takes no arguments"},
        {"key F1", "key takes left, up, right, down, a letter A..Z or a virtual-key code 0..255"},
        {"key a", "key takes left, up, right, down, a letter A..Z or a virtual-key code 0..255"},
        {"key 256", "key takes left, up, right, down, a letter A..Z or a virtual-key code 0..255"},
        {"cmd", "cmd takes a command id and an optional notification code"},
        {"cmd 65536", "cmd: argument 1 must be a number 0..65535"},
        {"cmd +5", "cmd: argument 1 must be a number 0..65535"},
        {"menu up", "menu takes open or close"},
        {"click 1", "click takes X Y"},
        {"seed -1", "seed: argument 1 must be a number 0..4294967295"},
        {"set nothing 1", "set: no field 'nothing'"},
        {"set lives 32768", "set: argument 2 must be a number -32768..32767"},
        {"player 47 1 6", "player: argument 1 must be a number 0..46"},
        {"snake 0 0 0 0 0 0 0", "snake: STEP must be 1 or -1"},
        {"snake 10 0 0 1 0 0 0", "snake: argument 1 must be a number 0..9"},
        {"trail 0 1 1", "trail takes I and 44 numbers"},
        {"trace draw maybe", "trace takes draw on or draw off"},
        {"answer maybe", "answer takes ok, yes, no or cancel"},
        {"press", "press takes a control id"},
        {"press one", "press: argument 1 must be a number 0..65535"},
        {"text", "text takes a control id and a text"},
    };
    for (const auto& [line, problem] : cases) {
        const ParsedEvent parsed = Parse(line);
        EXPECT_FALSE(parsed.event.has_value()) << line;
        EXPECT_EQ(parsed.problem, problem) << line;
    }
}

TEST(ScriptEvent, MessageBoxesHaveTheButtonsOfTheirStyle) {
    struct Case {
        int style;
        bool ok, cancel, yes, no;
    };
    // The icon bits must not change the buttons. Style 1 is OK and Cancel; 5 and 0x0F are expected
    // to count as a plain OK box.
    const Case cases[] = {
        {kMbOk | kMbIconExclamation, true, false, false, false},
        {1, true, true, false, false},
        {kMbYesNoCancel | kMbIconQuestion, false, true, true, true},
        {kMbYesNo | kMbIconQuestion, false, false, true, true},
        {5, true, false, false, false},
        {0x0F, true, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxHasButton(c.style, kIdOk), c.ok) << c.style;
        EXPECT_EQ(MessageBoxHasButton(c.style, kIdCancel), c.cancel) << c.style;
        EXPECT_EQ(MessageBoxHasButton(c.style, kIdYes), c.yes) << c.style;
        EXPECT_EQ(MessageBoxHasButton(c.style, kIdNo), c.no) << c.style;
    }
}

// The 29 rows after `board` belong to its event, and the lines after them keep their numbers.
TEST(ScriptBoardRows, TheRowsAfterABoardLineAreItsEvent) {
    // A cell is two hexadecimal digits, so column 5 starts at digit 10, and 0A there reads back as
    // PushBlock.
    std::string board(2 * kBoardColumns, '0');
    board.replace(2 * 5, 2, "0A");
    std::string text = "# a comment\n\n@120 tick\nboard\r\n";
    for (int row = 0; row < kBoardRows; ++row) {
        text += board + "\n";
    }
    text += "   \n@7 key up\n";
    std::istringstream in(text);
    ScriptReader reader(in);

    const std::optional<ScriptStep> tick = reader.Next();
    ASSERT_TRUE(tick.has_value());
    EXPECT_EQ(tick->number, 3);
    EXPECT_EQ(tick->timestamp, 120);
    EXPECT_TRUE(std::holds_alternative<script::Tick>(tick->event));

    const std::optional<ScriptStep> rows = reader.Next();
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->number, 4);
    // A line without an @ prefix has the timestamp -1, not that of the step before it.
    EXPECT_EQ(rows->timestamp, -1);
    const auto* set = std::get_if<script::BoardRows>(&rows->event);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->board->at(5, 0), PushBlock);
    // Row 28 is the last one, so this fails if the reader stops a row early.
    EXPECT_EQ(set->board->at(5, 28), PushBlock);
    EXPECT_EQ(set->board->at(4, 0), Empty);
    EXPECT_EQ(FormatScriptEvent(rows->event).substr(0, 6), "board\n");

    const std::optional<ScriptStep> key = reader.Next();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->number, 35);
    EXPECT_EQ(FormatScriptEvent(key->event), "key up");
    EXPECT_FALSE(reader.Next().has_value());
}

TEST(ScriptBoardRows, ABadLineOrAShortBoardThrowsWithItsLineNumber) {
    const std::pair<std::string, ScriptError> cases[] = {
        {"tick\n\nfly\n", {3, "unknown command 'fly'"}},
        {"board\n" + std::string(94, '0') + "\n", {3, "board: the script ends before row 1"}},
        {"board\n" + std::string(93, '0') + "\n", {2, "board: a row holds 94 hexadecimal digits"}},
        {"board\n" + std::string(92, '0') + "zz\n",
         {2, "board: a row holds 94 hexadecimal digits"}},
    };
    for (const auto& [text, expected] : cases) {
        std::istringstream in(text);
        ScriptReader reader(in);
        try {
            // Good steps may come before the bad line, so the reader is drained until it throws;
            // reaching the end normally is the failure.
            while (reader.Next()) {
            }
            ADD_FAILURE() << "no error for " << text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, expected.line) << text;
            EXPECT_EQ(error.message, expected.message) << text;
        }
    }
}

}  // namespace
}  // namespace coilrun

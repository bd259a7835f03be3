/*
 * Turns split script lines into checked events, and writes events back as lines. ParseScriptEvent
 * wraps the line in a Reading, and ParseEvent picks the command's branch and draws the arguments
 * through that Reading, which remembers the first problem. A branch may therefore carry on after a
 * bad argument, as the half-filled event is discarded at the end. In the other direction Formatter
 * writes the same words in the same order, sharing the name tables with the parser. A `board`
 * event is parsed without its rows, which the caller feeds through ParseBoardRow afterwards.
 */
#include "script/script_event.h"

#include <string_view>

#include "dialogs/message_box_buttons.h"
#include "game_clock.h"
#include "script/script_numbers.h"
#include "shell_services.h"

namespace coilrun {

namespace {

constexpr std::int64_t kInt16Min = INT16_MIN;
constexpr std::int64_t kInt16Max = INT16_MAX;

struct KeyName {
    std::string_view word;
    int virtualKey;
};
// KeyOfWord and KeyWord both search this table, so a name added here is read and written alike.
// Matching is exact, so "Left" is not a key.
constexpr KeyName kKeyNames[] = {{"left", kVirtualKeyLeft},
                                 {"up", kVirtualKeyUp},
                                 {"right", kVirtualKeyRight},
                                 {"down", kVirtualKeyDown}};

struct AnswerName {
    const char* word;
    int button;
};
constexpr AnswerName kAnswers[] = {
    {"ok", kIdOk}, {"cancel", kIdCancel}, {"yes", kIdYes}, {"no", kIdNo}};

// Checks one line's words against its command's form; the first problem found wins.
class Reading {
  public:
    explicit Reading(const ScriptLine& line) : line_(line) {}

    // Needs at least one word in the line; ParseScriptLine stores one even when the text is empty.
    const std::string& Command() const { return line_.words[0]; }
    std::size_t Arguments() const { return line_.words.size() - 1; }
    bool Failed() const { return !problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // Later problems are dropped, so the message about a wrong argument count survives the
    // complaints about missing arguments that follow it. An empty text records nothing, because
    // Failed() looks only at the text.
    void Fail(std::string problem) {
        if (problem_.empty()) {
            problem_ = std::move(problem);
        }
    }
    // The command takes exactly `count` arguments, of the form `form`.
    bool Expect(std::size_t count, std::string_view form) {
        if (Arguments() != count) {
            Fail(Command() + " takes " + std::string(form));
            return false;
        }
        return true;
    }
    // Argument `k` is word `k`, as word 0 is the command. A missing word counts as a bad number
    // instead of being read past the end. After a failure the result is `low`, which keeps the
    // callers' narrowing casts in range until ParseScriptEvent discards the event.
    std::int64_t Number(std::size_t k, std::int64_t low, std::int64_t high) {
        const auto value =
            k < line_.words.size() ? ParseNumber(line_.words[k], low, high) : std::nullopt;
        if (!value) {
            Fail(Command() + ": argument " + std::to_string(k) + " must be a number " +
                 std::to_string(low) + ".." + std::to_string(high));
            return low;
        }
        return *value;
    }
    // The range check makes the cast lossless: 32768 is refused, not wrapped to -32768.
    std::int16_t Int16(std::size_t k) {
        return static_cast<std::int16_t>(Number(k, kInt16Min, kInt16Max));
    }
    // Unlike Number, this does not check `k`, so callers test the argument count first.
    const std::string& Word(std::size_t k) const { return line_.words[k]; }
    std::string TextAfter(std::size_t words) const { return line_.TextAfter(words); }
    const std::string& Content() const { return line_.content; }

  private:
    const ScriptLine& line_;
    std::string problem_;
};

// Tries the names, then a capital letter, then a decimal code. "A" gives 65, the letter's
// character code, while "5" gives code 5 and not the character '5', which is 53. A lower-case "a"
// matches nothing.
std::optional<int> KeyOfWord(std::string_view word) {
    for (const KeyName& name : kKeyNames) {
        if (word == name.word) {
            return name.virtualKey;
        }
    }
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') {
        return word[0];
    }
    if (const auto code = ParseNumber(word, 0, 255)) {
        return static_cast<int>(*code);
    }
    return std::nullopt;
}

// The inverse of KeyOfWord: 65 becomes "A" even if the script said "65". Digits get no special
// form, since a bare "5" would read back as code 5; the character '5' is written "53".
std::string KeyWord(int virtualKey) {
    for (const KeyName& name : kKeyNames) {
        if (virtualKey == name.virtualKey) {
            return std::string(name.word);
        }
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return std::string(1, static_cast<char>(virtualKey));
    }
    return std::to_string(virtualKey);
}

// An event returned from here counts only if `r` has not failed, since several branches record a
// problem and still return one. Branches that use Word() check the count first and leave with
// nullopt.
std::optional<ScriptEvent> ParseEvent(Reading& r) {
    using namespace script;
    const std::string& command = r.Command();
    const std::size_t argc = r.Arguments();
    if (command == "tick" || command == "power" || command == "dump" || command == "minimize" ||
        command == "escape") {
        // An empty word counts as an argument, so "tick " with a trailing space is refused here.
        if (argc != 0) {
            r.Fail(command + " takes no arguments");
            return std::nullopt;
        }
        if (command == "tick") {
            return Tick{};
        }
        if (command == "power") {
            return Power{};
        }
        if (command == "dump") {
            return Dump{};
        }
        if (command == "minimize") {
            return Minimize{};
        }
        return Escape{};
    }
    if (command == "key") {
        const std::optional<int> key = argc == 1 ? KeyOfWord(r.Word(1)) : std::nullopt;
        if (!key) {
            r.Fail("key takes left, up, right, down, a letter A..Z or a virtual-key code 0..255");
            return std::nullopt;
        }
        return Key{*key};
    }
    if (command == "cmd") {
        if (argc < 1 || argc > 2) {
            r.Fail("cmd takes a command id and an optional notification code");
            return std::nullopt;
        }
        const auto id = static_cast<int>(r.Number(1, 0, 65535));
        // Without a second argument the code is 0, and Formatter leaves a 0 out again, so `cmd 5`
        // and `cmd 5 0` are the same event.
        const auto code = argc == 2 ? static_cast<int>(r.Number(2, 0, 65535)) : 0;
        return script::Command{id, code};
    }
    if (command == "menu") {
        if (argc != 1 || (r.Word(1) != "open" && r.Word(1) != "close")) {
            r.Fail("menu takes open or close");
            return std::nullopt;
        }
        return Menu{r.Word(1) == "close"};
    }
    if (command == "click") {
        // No early return is needed: for "click 5" the count problem is recorded first, the
        // missing Y reads as 0, and ParseScriptEvent drops the resulting Click{5, 0}.
        r.Expect(2, "X Y");
        const auto x = static_cast<int>(r.Number(1, 0, 65535));
        const auto y = static_cast<int>(r.Number(2, 0, 65535));
        return Click{x, y};
    }
    if (command == "seed") {
        r.Expect(1, "S");
        return Seed{static_cast<std::uint32_t>(r.Number(1, 0, UINT32_MAX))};
    }
    if (command == "set") {
        if (!r.Expect(2, "FIELD VALUE")) {
            return std::nullopt;
        }
        const RecordField* field = FindRecordField(r.Word(1));
        if (field == nullptr) {
            // Goes on with a null field, which stays inside this parse: the recorded failure keeps
            // the event from the caller.
            r.Fail("set: no field '" + r.Word(1) + "'");
        }
        return Set{field, r.Int16(2)};
    }
    if (command == "player") {
        r.Expect(3, "C R FACING");
        // The player's cell is drawn and written to, so it must lie on the board.
        const auto column = static_cast<std::int16_t>(r.Number(1, 0, kBoardColumns - 1));
        const auto row = static_cast<std::int16_t>(r.Number(2, 0, kBoardRows - 1));
        return script::Player{column, row, r.Int16(3)};
    }
    if (command == "put") {
        r.Expect(3, "C R CODE");
        const auto column = static_cast<int>(r.Number(1, 0, kBoardColumns - 1));
        const auto row = static_cast<int>(r.Number(2, 0, kBoardRows - 1));
        return Put{column, row, static_cast<TileCode>(r.Number(3, 0, 255))};
    }
    if (command == "board") {
        // The event leaves here with a null board; ScriptReader::Next reads the rows and puts an
        // event with a filled board in its place.
        r.Expect(0, "no arguments; the board follows on 29 lines");
        return BoardRows{};
    }
    if (command == "snake") {
        if (!r.Expect(7, "I HEAD TAIL STEP ALLOWANCE FACING DEAD")) {
            return std::nullopt;
        }
        Snake snake{};
        snake.index = static_cast<int>(r.Number(1, 0, kSnakeCount - 1));
        // Slots index the trail ring, and the ring arithmetic needs a step of one slot.
        snake.head = static_cast<std::int16_t>(r.Number(2, 0, kTrailSlots - 1));
        snake.tail = static_cast<std::int16_t>(r.Number(3, 0, kTrailSlots - 1));
        snake.step = static_cast<std::int16_t>(r.Number(4, -1, 1));
        if (snake.step == 0) {
            r.Fail("snake: STEP must be 1 or -1");
        }
        snake.allowance = r.Int16(5);
        snake.facing = r.Int16(6);
        snake.dead = r.Int16(7);
        return snake;
    }
    if (command == "trail") {
        if (!r.Expect(1 + 2 * kTrailSlots, "I and 44 numbers")) {
            return std::nullopt;
        }
        Trail trail{};
        trail.index = static_cast<int>(r.Number(1, 0, kSnakeCount - 1));
        for (std::size_t slot = 0; slot < kTrailSlots; ++slot) {
            // Slot 0 takes words 2 and 3, slot 21 takes words 44 and 45; words 0 and 1 are the
            // command and the index.
            const std::int64_t column = r.Number(2 + 2 * slot, -1, kBoardColumns - 1);
            const std::int64_t row = r.Number(3 + 2 * slot, -1, kBoardRows - 1);
            // A slot is vacant (-1, -1) or names a board cell; anything between would be
            // drawn outside the board.
            if ((column == -1) != (row == -1)) {
                r.Fail("trail: slot " + std::to_string(slot) + " must be -1 -1 or a board cell");
            }
            trail.cells[slot] =
                TrailCell{static_cast<std::int16_t>(column), static_cast<std::int16_t>(row)};
        }
        return trail;
    }
    if (command == "trace") {
        if (argc != 2 || r.Word(1) != "draw" || (r.Word(2) != "on" && r.Word(2) != "off")) {
            r.Fail("trace takes draw on or draw off");
            return std::nullopt;
        }
        return TraceDraw{r.Word(2) == "on"};
    }
    if (command == kCarriedCommand) {
        ParsedCarriedLine carried = ParseCarriedLine(r.Content());
        if (!carried.line) {
            r.Fail(carried.problem);
            return std::nullopt;
        }
        return Carry{std::make_shared<const CarriedLine>(std::move(*carried.line))};
    }
    if (command == "answer") {
        if (argc == 1) {
            for (const AnswerName& answer : kAnswers) {
                if (r.Word(1) == answer.word) {
                    return Answer{answer.button};
                }
            }
        }
        r.Fail("answer takes ok, yes, no or cancel");
        return std::nullopt;
    }
    if (command == "text" || command == "select") {
        if (argc < 1) {
            r.Fail(command + " takes a control id and a text");
            return std::nullopt;
        }
        const auto id = static_cast<int>(r.Number(1, 0, 65535));
        if (command == "text") {
            // Takes the rest of the line rather than one word, so spaces inside the text survive:
            // "text 12 a  b" gives "a  b". A line that ends after the id gives an empty text.
            return Text{id, r.TextAfter(2)};
        }
        return Select{id, r.TextAfter(2)};
    }
    if (command == "press" || command == "dblclick") {
        if (!r.Expect(1, "a control id")) {
            return std::nullopt;
        }
        const auto id = static_cast<int>(r.Number(1, 0, 65535));
        if (command == "press") {
            return Press{id};
        }
        return DoubleClick{id};
    }
    r.Fail("unknown command '" + command + "'");
    return std::nullopt;
}

// Adds exactly one space, so a text that itself begins with a space comes back whole from
// TextAfter.
std::string WithText(std::string line, const std::string& text) {
    line += ' ';
    line += text;
    return line;
}

// Holds an overload for each alternative of ScriptEvent, as std::visit will not compile with one
// lacking. A command's words and their order must match its branch in ParseEvent, or a written
// line will not read back.
struct Formatter {
    std::string operator()(const script::Tick&) const { return "tick"; }
    std::string operator()(const script::Power&) const { return "power"; }
    std::string operator()(const script::Dump&) const { return "dump"; }
    std::string operator()(const script::Key& e) const { return "key " + KeyWord(e.virtualKey); }
    std::string operator()(const script::Command& e) const {
        std::string line = "cmd " + std::to_string(e.id);
        return e.notification == 0 ? line : line + " " + std::to_string(e.notification);
    }
    std::string operator()(const script::Menu& e) const {
        return e.closed ? "menu close" : "menu open";
    }
    std::string operator()(const script::Click& e) const {
        return "click " + std::to_string(e.x) + " " + std::to_string(e.y);
    }
    std::string operator()(const script::Minimize&) const { return "minimize"; }
    std::string operator()(const script::Seed& e) const { return "seed " + std::to_string(e.seed); }
    std::string operator()(const script::Set& e) const {
        return "set " + std::string(e.field->name) + " " + std::to_string(e.value);
    }
    std::string operator()(const script::Player& e) const {
        return "player " + std::to_string(e.column) + " " + std::to_string(e.row) + " " +
               std::to_string(e.facing);
    }
    std::string operator()(const script::Put& e) const {
        return "put " + std::to_string(e.column) + " " + std::to_string(e.row) + " " +
               std::to_string(static_cast<int>(e.code));
    }
    // `board` must already be filled in, as it is in events from ScriptReader. Each cell is its
    // high digit, then its low digit, as ParseHexByte expects: code 31 is written "1f".
    std::string operator()(const script::BoardRows& e) const {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string lines = "board";
        for (int row = 0; row < kBoardRows; ++row) {
            lines += '\n';
            for (int column = 0; column < kBoardColumns; ++column) {
                const auto code = static_cast<unsigned>(e.board->at(column, row));
                lines += kHex[code >> 4];
                lines += kHex[code & 15];
            }
        }
        return lines;
    }
    std::string operator()(const script::Snake& e) const {
        std::string line = "snake " + std::to_string(e.index);
        for (int value : {e.head, e.tail, e.step, e.allowance, e.facing, e.dead}) {
            line += " " + std::to_string(value);
        }
        return line;
    }
    std::string operator()(const script::Trail& e) const {
        std::string line = "trail " + std::to_string(e.index);
        for (const TrailCell& cell : e.cells) {
            line += " " + std::to_string(cell.column) + " " + std::to_string(cell.row);
        }
        return line;
    }
    std::string operator()(const script::TraceDraw& e) const {
        return e.on ? "trace draw on" : "trace draw off";
    }
    std::string operator()(const script::Carry& e) const { return FormatCarriedLine(*e.line); }
    std::string operator()(const script::Answer& e) const {
        return std::string("answer ") + AnswerWord(e.button);
    }
    std::string operator()(const script::Text& e) const {
        return WithText("text " + std::to_string(e.id), e.text);
    }
    std::string operator()(const script::Press& e) const { return "press " + std::to_string(e.id); }
    std::string operator()(const script::Escape&) const { return "escape"; }
    std::string operator()(const script::Select& e) const {
        return WithText("select " + std::to_string(e.id), e.entry);
    }
    std::string operator()(const script::DoubleClick& e) const {
        return "dblclick " + std::to_string(e.id);
    }
};

}  // namespace

ParsedEvent ParseScriptEvent(const ScriptLine& line) {
    Reading reading(line);
    ParsedEvent parsed;
    std::optional<ScriptEvent> event = ParseEvent(reading);
    // A refused line may still have produced an event with low-bound values in it, so the problem
    // decides and the event is dropped.
    if (reading.Failed()) {
        parsed.problem = reading.Problem();
        return parsed;
    }
    parsed.wantsBoardRows = event && std::holds_alternative<script::BoardRows>(*event);
    parsed.event = std::move(event);
    return parsed;
}

// Each cell takes two digits, so column 3 is read from positions 6 and 7. On a bad digit the cells
// to its left have already been written, so after a false the board may be partly changed.
bool ParseBoardRow(std::string_view text, int row, Board& board) {
    if (text.size() != 2 * kBoardColumns) {
        return false;
    }
    for (int column = 0; column < kBoardColumns; ++column) {
        const auto value = ParseHexByte(text.substr(2 * column, 2));
        if (!value) {
            return false;
        }
        board.at(column, row) = static_cast<TileCode>(*value);
    }
    return true;
}

std::string FormatScriptEvent(const ScriptEvent& event) {
    return std::visit(Formatter{}, event);
}

// Wrapping the visited value is enough because the input event types are alternatives of
// ScriptEvent too; a new input event needs its alternative there.
ScriptEvent ToScriptEvent(const InputEvent& event) {
    return std::visit([](const auto& e) { return ScriptEvent{e}; }, event);
}

// A button outside the table also gives "ok", so the result is never null and Formatter can append
// it directly.
const char* AnswerWord(int button) {
    for (const AnswerName& answer : kAnswers) {
        if (answer.button == button) {
            return answer.word;
        }
    }
    return "ok";
}

bool MessageBoxHasButton(int style, int button) {
    return ButtonsOf(style).Has(button);
}

}  // namespace coilrun

#pragma once

#include <string>
#include <variant>

namespace coilrun {

// What the game receives from the player and its clocks, as the shell records it: the
// vocabulary of a recording's events. The script language (script/) reads and writes them.
namespace input {

struct Tick {};
struct Power {};
struct Key {
    int virtualKey;
};
struct Command {
    int id;
    int notification = 0;
};
struct Menu {
    bool closed;
};
struct Click {
    int x, y;
};
struct Minimize {};

// In the innermost open dialog or message box.
struct Answer {
    int button;  // kIdOk, kIdCancel, kIdYes or kIdNo
};
struct Text {
    int id;
    std::string text;
};
struct Press {
    int id;
};
struct Escape {};
struct Select {
    int id;
    std::string entry;
};
struct DoubleClick {
    int id;
};

}  // namespace input

using InputEvent = std::variant<input::Tick, input::Power, input::Key, input::Command, input::Menu,
                                input::Click, input::Minimize, input::Answer, input::Text,
                                input::Press, input::Escape, input::Select, input::DoubleClick>;

}  // namespace coilrun

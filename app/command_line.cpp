/*
 * Turns the words of a command line into a CommandLine, and prints the help text from the same
 * table. The table kOptions drives both: LongOptions makes getopt_long's list from it, FindSpec
 * leads back from a returned id to its entry, and Usage lays the entries out as text.
 * ParseCommandLine checks each option and value as it is read, then hands the whole set to
 * Combine, which settles the action and refuses options that do not belong together. The first
 * fault found ends the parse with `problem` set, so a caller must look at `problem` before it uses
 * the other fields.
 */
#include "command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "script/script_numbers.h"
#include "version.h"

namespace coilrun {
namespace {

// getopt_long hands back `val`; these start above every character code.
enum OptionId {
    kScale = 256,
    kFullscreen,
    kRecord,
    kReplay,
    kPractice,
    kDataDir,
    kDesktop,
    kVerbose,
    kHeadless,
    kSeed,
    kWorldText,
    kWorldBinary,
    kHelp,
    kVersion,
};

// One bit for each action, so that a set of actions fits in an unsigned: Window is 1, Headless 2,
// WorldText 4, and Window with Headless is 3.
constexpr unsigned Bit(Action action) {
    return 1u << static_cast<unsigned>(action);
}
constexpr unsigned kWindow = Bit(Action::Window);
constexpr unsigned kHeadlessRun = Bit(Action::Headless);
// Usage also compares against this exact value to keep --help and --version out of the synopses,
// so an option marked with it appears only in the list below them.
constexpr unsigned kEveryAction = ~0u;

// One row of the option table. Action::Window in `selects` means that the option picks no action
// of its own; Combine and Usage both rely on that reading.
struct OptionSpec {
    int id;
    const char* name;   // without the dashes
    const char* value;  // the value as the usage names it; nullptr for a flag
    const char* help;
    unsigned actions;  // the actions it goes with
    Action selects;    // what the option asks for, when it is an action of its own
    bool windowOnly;   // coilrun-headless lacks it
};

// The order of the usage. An option that selects an action other than the window's is an
// action option: at most one of those goes on a command line.
constexpr std::array kOptions{
    OptionSpec{kScale, "scale", "N",
               "show the game N times its size (1..8; default: the size chosen last, or what "
               "fits)",
               kWindow, Action::Window, true},
    OptionSpec{kFullscreen, "fullscreen", nullptr,
               "fill the screen, the game as large as it fits (F11 switches)", kWindow,
               Action::Window, true},
    OptionSpec{kRecord, "record", "FILE", "write every event of the session to FILE, as a replay",
               kWindow, Action::Window, true},
    OptionSpec{kReplay, "replay", "FILE", "show a recorded session at its recorded pace", kWindow,
               Action::Window, true},
    OptionSpec{kPractice, "practice", nullptr,
               "practise: hold Backspace to take play back; no score enters the table", kWindow,
               Action::Window, true},
    OptionSpec{kDataDir, "data-dir", "DIR",
               "keep scores and saved worlds in DIR, made when missing (default: the current "
               "directory)",
               kWindow | kHeadlessRun, Action::Window, false},
    OptionSpec{kDesktop, "desktop", nullptr,
               "keep them where desktops do, in $XDG_DATA_HOME/coilrun (by default "
               "~/.local/share/coilrun); the menu entry starts the game so",
               kWindow, Action::Window, true},
    OptionSpec{kVerbose, "verbose", nullptr,
               "let the libraries under the game (the sound servers', ALSA, SDL) print their "
               "own messages, which are kept quiet by default",
               kWindow, Action::Window, true},
    OptionSpec{kHeadless, "headless", "FILE",
               "run a script (FILE, or - for standard input) with no window and print the "
               "trace of the game",
               kHeadlessRun, Action::Headless, false},
    OptionSpec{kSeed, "seed", "N", "the random state at start (0..4294967295, default 0)",
               kHeadlessRun, Action::Window, false},
    OptionSpec{kWorldText, "world-text", "SOURCE",
               "print a world as text: SOURCE is a world file, or builtin:N for built-in "
               "world N (1..10)",
               Bit(Action::WorldText), Action::WorldText, false},
    OptionSpec{kWorldBinary, "world-binary", "TEXT OUT", "write the world file of a text source",
               Bit(Action::WorldBinary), Action::WorldBinary, false},
    OptionSpec{kHelp, "help", nullptr, "show this help and end", kEveryAction, Action::Window,
               false},
    OptionSpec{kVersion, "version", nullptr, "show the version and end", kEveryAction,
               Action::Window, false},
};

// The parser and the usage both ask this, so an option hidden from coilrun-headless is also
// unknown to it.
bool Offered(const OptionSpec& spec, Program program) {
    return program == Program::Game || !spec.windowOnly;
}

// The pointer leads into the constant table, so it stays valid, and two uses of one option give
// the same pointer, which Combine relies on. An id that no entry has, such as a short option's
// character or 0, gives nullptr.
const OptionSpec* FindSpec(int id) {
    for (const OptionSpec& spec : kOptions) {
        if (spec.id == id) {
            return &spec;
        }
    }
    return nullptr;
}

std::string Dashed(const OptionSpec& spec) {
    return std::string("--") + spec.name;
}

// "--scale N", as the usage shows an option.
std::string Named(const OptionSpec& spec) {
    return spec.value != nullptr ? Dashed(spec) + " " + spec.value : Dashed(spec);
}

// The word as typed, up to any "=value".
std::string OptionWord(const char* arg) {
    const std::string_view word(arg);
    return std::string(word.substr(0, word.find('=')));
}

// getopt_long reports an unknown and an ambiguous long option alike, so the offered names that
// start with the typed word are counted here. In the game "--re" could be --record or --replay and
// is ambiguous; coilrun-headless offers neither and calls it unknown.
std::string UnknownOption(const char* arg, Program program) {
    const std::string word = OptionWord(arg);
    // Without the size test a bare "--" would leave an empty prefix, which every name starts with.
    if (word.starts_with("--") && word.size() > 2) {
        const std::string_view prefix = std::string_view(word).substr(2);
        const auto matches = std::count_if(kOptions.begin(), kOptions.end(), [&](const auto& spec) {
            return Offered(spec, program) && std::string_view(spec.name).starts_with(prefix);
        });
        if (matches > 1) {
            return "ambiguous option '" + word + "'";
        }
    }
    return "unknown option '" + word + "'";
}

// The value's problem, or "" when it is good; fills its field.
std::string TakeValue(const OptionSpec& spec, const std::string& value, CommandLine& line) {
    // Catches "--record=" and the like. As no empty value gets past this point, Combine can take a
    // non-empty field to mean that its option was given.
    if (value.empty()) {
        return Dashed(spec) + " needs a value: " + spec.value;
    }
    switch (spec.id) {
        case kScale:
            // The limits are written out in the option's help and in the message below as well; a
            // change has to reach all three.
            if (const auto scale = ParseNumber(value, 1, 8)) {
                line.scale = static_cast<int>(*scale);
                return "";
            }
            return "--scale takes a whole number 1..8, not '" + value + "'";
        case kSeed:
            if (const auto seed =
                    ParseNumber(value, 0, std::numeric_limits<std::uint32_t>::max())) {
                line.seed = static_cast<std::uint32_t>(*seed);
                return "";
            }
            return "--seed takes a whole number 0..4294967295, not '" + value + "'";
        case kRecord:
            line.record = value;
            return "";
        case kReplay:
            line.replay = value;
            return "";
        case kDataDir:
            line.dataDirectory = value;
            return "";
        case kHeadless:
            line.script = value;
            return "";
        // Both world options keep their source in the same field. The OUT of --world-binary is not
        // part of the option's value: it arrives as an operand, and Combine stores it.
        case kWorldText:
        case kWorldBinary:
            line.worldSource = value;
            return "";
        default:
            return "";
    }
}

// Splits at each single space, so two spaces in a row give an empty word: "a  b" becomes "a", ""
// and "b".
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        words.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return words;
}

// `lead`, then the words, in lines of at most 79 columns; the lines after the first start
// with `indent` spaces. `fresh`: the lead ends where the first word starts, no space between.
std::string Wrapped(std::string lead, bool fresh, const std::vector<std::string>& words,
                    std::size_t indent) {
    // The width of the current line only, while `lead` gathers the whole text.
    std::size_t length = lead.size();
    for (const std::string& word : words) {
        // The 1 is the space before the word: at length 70 a word of 8 still fits, making 79, and
        // one of 9 moves to the next line. A word that starts a line is placed whatever its
        // length, so an overlong one cannot cause an empty line.
        if (!fresh && length + 1 + word.size() > 79) {
            lead += "\n" + std::string(indent, ' ');
            length = indent;
            fresh = true;
        }
        if (!fresh) {
            lead += ' ';
            ++length;
        }
        lead += word;
        length += word.size();
        fresh = false;
    }
    return lead + "\n";
}

// The entries point at the table's own names. The null flag pointer makes getopt_long return the
// id instead of storing it.
std::vector<option> LongOptions(Program program) {
    std::vector<option> options;
    for (const OptionSpec& spec : kOptions) {
        if (Offered(spec, program)) {
            options.push_back({spec.name, spec.value != nullptr ? required_argument : no_argument,
                               nullptr, spec.id});
        }
    }
    // getopt_long finds the end of the list by this entry of zeros.
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

// Checks what the options asked for, once all of them are read.
std::string Combine(const std::vector<const OptionSpec*>& given, int operands, char** operand,
                    Program program, CommandLine& line) {
    // The one action option given, or nullptr when the window is meant. The same option given
    // twice is accepted, since both uses point at one entry.
    const OptionSpec* chosen = nullptr;
    for (const OptionSpec* spec : given) {
        if (spec->selects == Action::Window) {
            continue;
        }
        if (chosen != nullptr && chosen != spec) {
            return Dashed(*chosen) + " and " + Dashed(*spec) + " go one at a time";
        }
        chosen = spec;
    }
    line.action = chosen != nullptr ? chosen->selects : Action::Window;
    // Reached by coilrun-headless without any options, and also with, say, --seed 5 alone, which
    // selects no action.
    if (line.action == Action::Window && program == Program::Headless) {
        return "there is no window here: give --headless FILE, --world-text SOURCE or "
               "--world-binary TEXT OUT";
    }
    // Each option must list the settled action in its mask. With --world-text chosen, --seed is
    // told that it does not go with it; with nothing chosen, the message names a partner instead:
    // "--seed goes with --headless".
    for (const OptionSpec* spec : given) {
        if ((spec->actions & Bit(line.action)) != 0) {
            continue;
        }
        if (chosen != nullptr) {
            return Dashed(*spec) + " does not go with " + Dashed(*chosen);
        }
        // The search must succeed, as its result is used unchecked: an option whose mask lacks the
        // window needs some action option in the table for one of its other actions.
        const auto partner = std::find_if(kOptions.begin(), kOptions.end(), [&](const auto& other) {
            return other.selects != Action::Window && (spec->actions & Bit(other.selects)) != 0;
        });
        return Dashed(*spec) + " goes with " + Dashed(*partner);
    }
    // The masks cannot catch this pair or the two after it, because all of these options go with
    // the window.
    if (!line.record.empty() && !line.replay.empty()) {
        return "--record and --replay go one at a time";
    }
    if (line.practice && !line.replay.empty()) {
        return "--practice and --replay go one at a time";
    }
    if (!line.dataDirectory.empty() && line.desktop) {
        return "--data-dir and --desktop go one at a time";
    }
    // "--world-binary a.txt b.bin" reaches this point with a.txt already taken as the option's
    // value and b.bin as the single operand. No other action takes operands.
    const int wanted = line.action == Action::WorldBinary ? 1 : 0;
    if (operands < wanted) {
        return "--world-binary needs two values: TEXT OUT";
    }
    // Index `wanted` is the first operand too many: operand[1] for --world-binary, operand[0]
    // otherwise.
    if (operands > wanted) {
        return "unexpected argument '" + std::string(operand[wanted]) + "'";
    }
    if (wanted == 1) {
        line.worldOutput = operand[0];
    }
    return "";
}

}  // namespace

std::string_view ProgramName(Program program) {
    return program == Program::Game ? "coilrun" : "coilrun-headless";
}

std::string VersionLine(Program program) {
    return std::string(ProgramName(program)) + " " + COILRUN_VERSION;
}

CommandLine ParseCommandLine(int argc, char** argv, Program program) {
    CommandLine line;
    const std::vector<option> options = LongOptions(program);
    std::vector<const OptionSpec*> given;
    bool help = false;
    bool version = false;
    // Keeps getopt_long from printing messages of its own; problems go back to the caller in
    // `problem`.
    opterr = 0;
    optind = 0;  // glibc: start afresh, so that the parser can run more than once
    for (;;) {
        // The leading colon makes a missing value come back as ':' rather than '?', so that the
        // two faults can be told apart.
        const int id = getopt_long(argc, argv, ":h", options.data(), nullptr);
        if (id == -1) {
            break;
        }
        // Reading goes on after --help or --version, so a bad option later on the line is still
        // reported.
        if (id == 'h' || id == kHelp) {
            help = true;
            continue;
        }
        if (id == kVersion) {
            version = true;
            continue;
        }
        // On a fault the option's id is in optopt instead: a long option's id, a short option's
        // character, or 0 for a long word that matched no single option.
        const OptionSpec* spec = FindSpec(id == ':' || id == '?' ? optopt : id);
        if (id == ':') {
            line.problem = spec != nullptr
                               ? Dashed(*spec) + " needs a value: " + spec->value
                               : "-" + std::string(1, static_cast<char>(optopt)) + " needs a value";
            return line;
        }
        // A known option here is a flag given a value, as in "--desktop=x". For an unmatched long
        // word getopt_long has already moved past it, so it stands at optind - 1.
        if (id == '?') {
            line.problem = spec != nullptr ? Dashed(*spec) + " takes no value"
                           : optopt != 0   ? "unknown option '-" +
                                               std::string(1, static_cast<char>(optopt)) + "'"
                                         : UnknownOption(argv[optind - 1], program);
            return line;
        }
        // Repeats are kept, and the last value wins: "--scale 2 --scale 3" leaves 3.
        given.push_back(spec);
        // Flags have to be handled ahead of TakeValue, since optarg is null for them and cannot
        // become a string. A new flag in the table needs a branch here too.
        if (spec->id == kDesktop) {
            line.desktop = true;
        } else if (spec->id == kFullscreen) {
            line.fullscreen = true;
        } else if (spec->id == kVerbose) {
            line.verbose = true;
        } else if (spec->id == kPractice) {
            line.practice = true;
        } else if (std::string problem = TakeValue(*spec, optarg, line); !problem.empty()) {
            line.problem = std::move(problem);
            return line;
        }
    }
    // Combine is skipped, so options that would clash do not stand in the way of the help. With
    // both given, --help wins.
    if (help || version) {
        line.action = help ? Action::Help : Action::Version;
        return line;
    }
    // By now getopt_long has moved the operands to the end of argv, starting at optind.
    line.problem = Combine(given, argc - optind, argv + optind, program, line);
    return line;
}

std::string Usage(Program program) {
    const std::string name(ProgramName(program));
    std::string text;
    // One synopsis for each action the program offers.
    constexpr std::array kActions{Action::Window, Action::Headless, Action::WorldText,
                                  Action::WorldBinary};
    for (const Action action : kActions) {
        if (action == Action::Window && program == Program::Headless) {
            continue;
        }
        // Later synopses start with seven spaces, the width of "usage: ", so that the program
        // names line up.
        const std::string lead = text.empty() ? "usage: " + name : std::string(7, ' ') + name;
        std::vector<std::string> words;
        // The action's own option comes first and without brackets. The window has none, and as
        // its options all carry Action::Window in `selects`, it must be left out or each would
        // look compulsory.
        for (const OptionSpec& spec : kOptions) {
            if (spec.selects == action && action != Action::Window) {
                words.push_back(Named(spec));
            }
        }
        // The optional rest, in brackets; coilrun-headless gets "--headless FILE [--data-dir DIR]
        // [--seed N]".
        for (const OptionSpec& spec : kOptions) {
            if (Offered(spec, program) && spec.actions != kEveryAction &&
                (spec.actions & Bit(action)) != 0 &&
                !(spec.selects == action && action != Action::Window)) {
                words.push_back("[" + Named(spec) + "]");
            }
        }
        text += Wrapped(lead, false, words, lead.size() + 1);
    }
    text += std::string(7, ' ') + name + " --help | --version\n\n";

    // The options, their help beside them.
    std::size_t width = 0;
    for (const OptionSpec& spec : kOptions) {
        width = std::max(width, Named(spec).size());
    }
    // Two spaces before the longest option and two after it. That is "--world-binary TEXT OUT"
    // with 23 characters, so the help starts after 27 columns.
    const std::size_t column = 2 + width + 2;
    for (const OptionSpec& spec : kOptions) {
        if (Offered(spec, program)) {
            std::string entry = "  " + Named(spec);
            // Only ever pads, because the column is wider than any entry. The entry then ends
            // where the help begins, hence the `true` for `fresh` below.
            entry.resize(column, ' ');
            text += Wrapped(entry, true, Words(spec.help), column);
        }
    }
    return text;
}

}  // namespace coilrun

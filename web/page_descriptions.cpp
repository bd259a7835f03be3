/*
 * Turns the program's tables and its current state into JSON text for the page, by plain string
 * joining. Nothing is kept between calls: a function reads its argument or the program's constants
 * and returns a new string. WebWindow and WebDialog hand most of these strings to the page bridge
 * while the game runs, whereas the constants go into a script module when the site is built. Enum
 * values become fixed words written between literal quotes, while names, captions and other texts
 * go through JsonString, which supplies its own quotes.
 */
#include "page_descriptions.h"

#include <cstdio>
#include <set>

#include "command_ids.h"
#include "game_clock.h"
#include "game_keys.h"
#include "json_text.h"
#include "menu_layout.h"
#include "page_bridge.h"
#include "screen_layout.h"
#include "shell_services.h"
#include "theatre/best_games.h"
#include "theatre/replay_theatre.h"
#include "tile_code.h"

namespace coilrun {

namespace {

// The list of entries is flat, so "submenu" and "end" are what mark where a submenu begins and
// closes. These words are part of the format the page reads: renaming one here means renaming it
// there.
const char* KindWord(MenuEntry::Kind kind) {
    switch (kind) {
        case MenuEntry::Kind::Popup:
            return "popup";
        case MenuEntry::Kind::Item:
            return "item";
        case MenuEntry::Kind::Separator:
            return "separator";
        case MenuEntry::Kind::SubmenuStart:
            return "submenu";
        case MenuEntry::Kind::SubmenuEnd:
            return "end";
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point out a new kind.
    return "separator";
}

// Chosen over the menu's version by the argument's type.
const char* KindWord(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
            return "static";
        case ControlKind::CentredStatic:
            return "centred";
        case ControlKind::Icon:
            return "icon";
        case ControlKind::MessageSign:
            return "sign";
        case ControlKind::Edit:
            return "edit";
        case ControlKind::ListBox:
            return "list";
        case ControlKind::Button:
            return "button";
        case ControlKind::OkButton:
            return "ok";
        case ControlKind::CancelButton:
            return "cancel";
        case ControlKind::PictureButton:
            return "picture";
        case ControlKind::Panel:
            return "panel";
        case ControlKind::DipLine:
            return "dip";
        case ControlKind::BumpLine:
            return "bump";
        case ControlKind::VerticalBumpLine:
            return "vbump";
    }
    return "static";
}

const char* FrameWord(DialogFrame frame) {
    switch (frame) {
        case DialogFrame::Popup:
            return "popup";
        case DialogFrame::TitleBar:
            return "title";
        case DialogFrame::TitleBarWithSystemMenu:
            return "system";
    }
    return "popup";
}

// The set hands over its ids in ascending order and without repeats, so 7 and 3 give "[3,7]" and
// an empty set gives "[]". The text starts as one bracket, so a length above 1 means an id is
// already there and a comma is due.
std::string IdList(const std::set<int>& ids) {
    std::string out = "[";
    for (const int id : ids) {
        if (out.size() > 1) {
            out += ',';
        }
        out += std::to_string(id);
    }
    return out + "]";
}

// The last two numbers are a width and a height, not the right and bottom edges.
std::string RectJson(const ScreenRect& rect) {
    return "[" + std::to_string(rect.x) + "," + std::to_string(rect.y) + "," +
           std::to_string(rect.width) + "," + std::to_string(rect.height) + "]";
}

}  // namespace

namespace {

// The key's name becomes the member name and its virtual key the number, so two keys sharing a
// name would give the object the same member twice.
std::string KeysJson() {
    std::string out = "{";
    for (const GameKey& key : GameKeys()) {
        out += (out.size() > 1 ? "," : "") + JsonString(key.name) + ":" +
               std::to_string(key.virtualKey);
    }
    return out + "}";
}

}  // namespace

// WebWindow::Run sends this first, ahead of the menu and the first paint. It is made of constants
// and the key table alone, so one sending serves the whole visit.
std::string LayoutJson() {
    return "{\"screen\":" + RectJson(kScreenRect) + ",\"statusBar\":" + RectJson(kStatusBarRect) +
           ",\"pauseButton\":" + RectJson(kPauseButtonRect) + ",\"board\":" + RectJson(kBoardArea) +
           ",\"leftBorder\":" + RectJson(kLeftBorderRect) +
           ",\"rightBorder\":" + RectJson(kRightBorderRect) +
           ",\"bottomBorder\":" + RectJson(kBottomBorderRect) +
           ",\"leftCorner\":" + RectJson(kLeftCornerRect) +
           ",\"rightCorner\":" + RectJson(kRightCornerRect) +
           ",\"cellSize\":" + std::to_string(kCellSize) + ",\"keys\":" + KeysJson() + "}";
}

std::string StatusBarJson(const StatusBarPicture& picture) {
    std::string out = "{\"lives\":[";
    for (const StatusBarPicture::LifeIcon& icon : picture.lives) {
        // Just after the opening bracket the last character is '[', after an icon it is ']', which
        // tells whether a comma is needed. Icons at (10, 4) and (30, 4) with tile 7 give
        // [10,4,7],[30,4,7].
        out += (out.back() == '[' ? "[" : ",[") + std::to_string(icon.x) + "," +
               std::to_string(icon.y) + "," + std::to_string(static_cast<int>(icon.tile)) + "]";
    }
    out += "],\"values\":[";
    for (const StatusBarPicture::ValueBox& value : picture.values) {
        // Room for '#', six hex digits and the closing zero. The colour must not exceed 0xffffff,
        // as snprintf cuts off what does not fit; 0xff is padded to "#0000ff".
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(value.colour));
        // The same test as for the icons: a finished value ends in '}', so only the first one goes
        // without a comma.
        out += (out.back() == '[' ? "" : ",");
        out += "{\"box\":" + RectJson(value.box) + ",\"text\":" + JsonString(value.text) +
               ",\"colour\":\"" + colour + "\",\"room\":" + std::to_string(ValueRoom(value.box)) +
               "}";
    }
    return out + "],\"largest\":" + std::to_string(kValueFontPixels) +
           ",\"smallest\":" + std::to_string(kSmallestValueFontPixels) + "}";
}

// The order of MenuLayout is kept, as the nesting of popups and submenus can be read from it
// alone. Separators and end marks carry "text" and "id" as well, so the entries all have the same
// three members.
std::string MenuJson() {
    std::string out = "[";
    for (const MenuEntry& entry : MenuLayout()) {
        if (out.size() > 1) {
            out += ',';
        }
        // KindWord's result is wrapped in a std::string because two plain character pointers
        // cannot be joined with +.
        out += "{\"kind\":\"" + std::string(KindWord(entry.kind)) +
               "\",\"text\":" + JsonString(entry.text) +
               ",\"id\":" + std::to_string(entry.commandId) + "}";
    }
    return out + "]";
}

std::string DialogJson(const DialogTemplate& layout) {
    // Flags are written as the words true and false; std::to_string would turn them into 1 and 0.
    std::string out =
        "{\"name\":" + JsonString(layout.name) + ",\"caption\":" + JsonString(layout.caption) +
        ",\"x\":" + std::to_string(layout.x) + ",\"y\":" + std::to_string(layout.y) +
        ",\"width\":" + std::to_string(layout.width) +
        ",\"height\":" + std::to_string(layout.height) + ",\"frame\":\"" + FrameWord(layout.frame) +
        "\",\"smallFont\":" + (layout.smallFont ? "true" : "false") + ",\"controls\":[";
    // The length test used for the other lists would not work here, since the text already holds
    // the dialog's own members before the first control.
    bool first = true;
    for (const ControlTemplate& control : layout.controls) {
        if (!first) {
            out += ',';
        }
        first = false;
        out += "{\"id\":" + std::to_string(control.id) + ",\"kind\":\"" + KindWord(control.kind) +
               "\",\"text\":" + JsonString(control.text) + ",\"x\":" + std::to_string(control.x) +
               ",\"y\":" + std::to_string(control.y) +
               ",\"width\":" + std::to_string(control.width) +
               ",\"height\":" + std::to_string(control.height) +
               ",\"limit\":" + std::to_string(control.limit) +
               ",\"tabStop\":" + (control.tabStop ? "true" : "false") +
               ",\"latin1Only\":" + (control.latin1Only ? "true" : "false") +
               ",\"defaultButton\":" + (control.defaultButton ? "true" : "false") + "}";
    }
    return out + "]}";
}

// Gives the full state of the controls, not what changed since the last call, so
// WebWindow::ControlsChanged can send it at any time. A cursor other than Paint is reported as
// "play".
std::string ControlsJson(const Shell& shell) {
    return "{\"checked\":" + IdList(shell.Menu().Checked()) +
           ",\"greyed\":" + IdList(shell.Menu().Greyed()) +
           ",\"pause\":" + JsonString(shell.PauseCaption()) + ",\"cursor\":\"" +
           (shell.Cursor() == CursorKind::Paint ? "paint" : "play") + "\"}";
}

namespace {

const char* MarkName(MarkKind kind) {
    switch (kind) {
        case MarkKind::Death:
            return "death";
        case MarkKind::Kill:
            return "kill";
        case MarkKind::WorldCleared:
            return "worldCleared";
        case MarkKind::GameOver:
            return "gameOver";
        case MarkKind::HighScore:
            return "highScore";
    }
    return "death";
}

}  // namespace

// The end flag is a separate argument because the caller asks the theatre for it, not the strip.
// With no marks the list comes out as "[]".
std::string TheatreStripJson(const TheatreStrip& strip, bool atEnd) {
    std::string marks = "[";
    for (const StripMark& mark : strip.marks) {
        marks += (marks.size() > 1 ? ",{\"at\":" : "{\"at\":") + std::to_string(mark.at) +
                 ",\"kind\":\"" + MarkName(mark.kind) + "\"}";
    }
    return "{\"positionMs\":" + std::to_string(strip.positionMs) +
           ",\"lengthMs\":" + std::to_string(strip.lengthMs) +
           ",\"at\":" + std::to_string(strip.at) +
           ",\"paused\":" + (strip.paused ? "true" : "false") +
           ",\"atEnd\":" + (atEnd ? "true" : "false") + ",\"speed\":" + JsonString(strip.speed) +
           ",\"marks\":" + marks + "]}";
}

namespace {

std::string PointJson(ScreenPoint point) {
    return "[" + std::to_string(point.x) + "," + std::to_string(point.y) + "]";
}

}  // namespace

// The page-constants tool writes this into the page's script at build time, so after a change to
// one of these numbers the site must be built again or the two sides disagree.
std::string PageConstantsJson() {
    using page::EventType;
    struct Named {
        const char* name;
        int value;
    };
    // Members keep the order they are listed in: Key 1 and Command 2 give {"Key":1,"Command":2}.
    const auto object = [](std::initializer_list<Named> members) {
        std::string out = "{";
        for (const Named& member : members) {
            out += (out.size() > 1 ? "," : "") + JsonString(member.name) + ":" +
                   std::to_string(member.value);
        }
        return out + "}";
    };
    // EventType is a scoped enum and does not turn into an int by itself.
    const auto number = [](EventType type) { return static_cast<int>(type); };
    // Compilation stops if Rewind's number moves. A new event type also needs its own entry in the
    // list below.
    static_assert(static_cast<int>(EventType::Rewind) == 16, "every event type is named");
    // A key's place in this list is its bit in a pad's buttons, which WebWindow::PadEvent tests as
    // 1 << k, so the order must stay that of kPadArrowKeys.
    std::string padArrows = "[";
    for (const int key : page::kPadArrowKeys) {
        padArrows += (padArrows.size() > 1 ? "," : "") + std::to_string(key);
    }
    // Dispatch casts a TheatreKey event's number straight back to the enum and divides a seek by
    // theatreSeekUnits, so 250000 means a quarter of the way along. padStartBit is the mask 16,
    // not the bit's index 4.
    return "{\"eventTypes\":" +
           object({{"Key", number(EventType::Key)},
                   {"Command", number(EventType::Command)},
                   {"Menu", number(EventType::Menu)},
                   {"Click", number(EventType::Click)},
                   {"Minimize", number(EventType::Minimize)},
                   {"DialogCommand", number(EventType::DialogCommand)},
                   {"MessageAnswer", number(EventType::MessageAnswer)},
                   {"Pad", number(EventType::Pad)},
                   {"SaveReplay", number(EventType::SaveReplay)},
                   {"ImportScores", number(EventType::ImportScores)},
                   {"ImportWorld", number(EventType::ImportWorld)},
                   {"ScriptLine", number(EventType::ScriptLine)},
                   {"ShareReplay", number(EventType::ShareReplay)},
                   {"TheatreKey", number(EventType::TheatreKey)},
                   {"TheatreSeek", number(EventType::TheatreSeek)},
                   {"Rewind", number(EventType::Rewind)}}) +
           ",\"theatreKeys\":" +
           object({{"PlayPause", static_cast<int>(TheatreKey::PlayPause)},
                   {"ToStart", static_cast<int>(TheatreKey::ToStart)},
                   {"ToEnd", static_cast<int>(TheatreKey::ToEnd)},
                   {"Back", static_cast<int>(TheatreKey::Back)},
                   {"Forward", static_cast<int>(TheatreKey::Forward)},
                   {"TickBack", static_cast<int>(TheatreKey::TickBack)},
                   {"TickOn", static_cast<int>(TheatreKey::TickOn)},
                   {"Slower", static_cast<int>(TheatreKey::Slower)},
                   {"Faster", static_cast<int>(TheatreKey::Faster)},
                   {"StopWatching", static_cast<int>(TheatreKey::StopWatching)}}) +
           ",\"theatreSeekUnits\":" + std::to_string(page::kTheatreSeekUnits) +
           ",\"bestGamesFolder\":" + JsonString(kBestGamesFolder) + ",\"buttons\":" +
           object({{"ok", kIdOk}, {"cancel", kIdCancel}, {"yes", kIdYes}, {"no", kIdNo}}) +
           ",\"notifications\":" +
           object({{"clicked", kNotifyClicked}, {"doubleClick", kNotifyDoubleClick}}) +
           ",\"dialogUnit\":" + std::to_string(kDialogUnitPixels) + ",\"padArrows\":" + padArrows +
           "]" + ",\"padStartBit\":" + std::to_string(page::kPadStartBit) +
           ",\"pauseCommand\":" + std::to_string(kCmdPauseButton) +
           ",\"tileCodes\":" + std::to_string(kTileCodeCount) + ",\"screen\":[" +
           std::to_string(kScreenWidth) + "," + std::to_string(kScreenHeight) + "]" +
           ",\"cursorHotSpots\":{\"play\":" + PointJson(kPlayCursorHotPixel) +
           ",\"paint\":" + PointJson(kPaintCursorHotPixel) + "}}";
}

}  // namespace coilrun

#pragma once

#include <string_view>
#include <vector>

namespace coilrun {

// Unscaled pixels per dialog unit, from the system font's 8 x 16 character cell: templates
// give every size in units.
constexpr int kDialogUnitPixels = 2;

enum class ControlKind {
    Static,         // left-aligned text
    CentredStatic,  // centred text
    Icon,           // the program's icon
    MessageSign,    // a message box's sign; `id` is the MessageSign it shows
    Edit,           // single-line edit field; typing stops at `limit` characters
    ListBox,        // sorted by the procedure, notifies double-clicks
    Button,         // the platform's plain push button
    OkButton,       // chiselled OK face with a green check
    CancelButton,   // chiselled Cancel face with a red cross
    PictureButton,  // shows the picture of resource id + 1000; sends nothing handled
    Panel,          // recessed group panel; `text` is its caption, if any
    DipLine,        // horizontal dip line
    BumpLine,       // horizontal bump line
    VerticalBumpLine,
};

struct ControlTemplate {
    int id;  // 0 where the control has none
    ControlKind kind;
    std::string_view text;
    int x, y, width, height;  // dialog units, relative to the dialog's client area
    int limit = 0;            // edit fields: the most characters they take
    bool tabStop = false;
    bool defaultButton = false;
    bool latin1Only = false;  // edit fields whose text the game keeps in 8 bits
};

enum class DialogFrame { Popup, TitleBar, TitleBarWithSystemMenu };

struct DialogTemplate {
    std::string_view name;
    std::string_view caption;
    int x, y, width, height;  // dialog units, relative to the owner's client area
    DialogFrame frame;
    bool smallFont;                         // 8-point font in place of the system font
    std::vector<ControlTemplate> controls;  // template order, which is also the tab order
    // A system menu whose Close does nothing (a message box without Cancel) shows it greyed.
    bool closeGreyed = false;

    const ControlTemplate* Control(int id) const;
};

// The template of the dialog `name` ("DL_ABOUT", "DL_EDITSCORE", "DL_HIGHSCORES",
// "DL_LOADWORLD", "DL_SAVEWORLD"), or nullptr.
const DialogTemplate* FindDialogTemplate(std::string_view name);

}  // namespace coilrun

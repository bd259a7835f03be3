/*
 * Holds the dialogs' layouts as constant data and finds them by name. Four of the five are written
 * out in place; the high score list is built by code, because its thirty row controls follow from
 * the row constants. The table is made on the first lookup and lives until the program ends, so a
 * pointer from FindDialogTemplate can be kept and used to look up controls by id. A new tab stop
 * has to go in at the place where the focus should reach it.
 */
#include "dialogs/dialog_templates.h"

#include <array>

#include "dialogs/control_ids.h"
#include "version.h"

namespace coilrun {

namespace {

using K = ControlKind;

// Row k, counted from 0 at the top, sits 11 units below row k - 1 and adds k to each base id. The
// last row, k = 9, thus has its score in control 910 at y 37 + 99 = 136 and its name in 810 at y
// 137. The texts stay empty until HighScoresDialog::InitDialog fills them by the same ids. The
// scores go in from the bottom row up; as no row is a tab stop, that does not affect the focus.
std::vector<ControlTemplate> HighScoreRows() {
    std::vector<ControlTemplate> rows;
    for (int k = kTableRows - 1; k >= 0; --k) {
        rows.push_back({kFirstScoreRow + k, K::Static, "", 76, 37 + 11 * k, 40, 11});
    }
    for (int k = 0; k < kTableRows; ++k) {
        rows.push_back({kFirstNameRow + k, K::Static, "", 12, 38 + 11 * k, 61, 10});
    }
    for (int k = 0; k < kTableRows; ++k) {
        rows.push_back({kFirstQuoteRow + k, K::Static, "", 119, 37 + 11 * k, 100, 11});
    }
    return rows;
}

// Clear Scores goes in ahead of OK, so Tab reaches it first, while OK is the default button. Panel
// 104 spans y 19 to 151 and the last row ends at 147, so another row needs a taller panel and the
// buttons moved down.
std::vector<ControlTemplate> HighScoreControls() {
    std::vector<ControlTemplate> controls{
        {101, K::Icon, "", 51, 1, 16, 16},
        {102, K::Static, "Coilrun Ten Highest Scores!", 76, 5, 96, 8},
        {kClearScoresButton, K::Button, "Clear Scores", 119, 159, 75, 16, 0, true},
        {105, K::Static, "Name", 14, 21, 32, 12},
        {106, K::Static, "Score", 76, 21, 32, 12},
        {107, K::Static, "Excellent Quote", 119, 21, 94, 12},
    };
    for (const ControlTemplate& row : HighScoreRows()) {
        controls.push_back(row);
    }
    controls.push_back({103, K::Panel, "", 72, 3, 108, 13});
    controls.push_back({104, K::Panel, "", 10, 19, 211, 132});
    controls.push_back({108, K::BumpLine, "", 10, 31, 210, 2});
    controls.push_back({kIdOk, K::OkButton, "IDOK", 55, 157, 32, 20, 0, true, true});
    return controls;
}

const std::array<DialogTemplate, 5>& Templates() {
    // The values after a control's height are its limit, tab stop, default button and 8-bit flag:
    // 0, true, true is a default button that Tab reaches. The array's size has to match the list:
    // an entry too many does not compile, and one too few leaves a blank template that an empty
    // name would find. COILRUN_VERSION is joined to the text before it by the compiler, so it must
    // be a string literal.
    static const std::array<DialogTemplate, 5> templates{{
        {"DL_ABOUT",
         "",
         7,
         4,
         268,
         188,
         DialogFrame::Popup,
         false,
         {
             {103, K::Panel, "", 9, 9, 107, 73},
             {101, K::Icon, "", 14, 12, 16, 16},
             {0, K::Static, "Coilrun", 35, 16, 77, 8},
             {104, K::BumpLine, "", 9, 31, 107, 1},
             {0, K::CentredStatic, "Snakes and blocks", 12, 38, 101, 8},
             {0, K::CentredStatic, "on ten worlds", 12, 47, 101, 8},
             {104, K::BumpLine, "", 9, 59, 107, 1},
             {0, K::CentredStatic, "Version " COILRUN_VERSION, 12, 66, 101, 8},
             {107, K::Panel, "", 124, 9, 136, 73},
             {111, K::PictureButton, "", 127, 12, 129, 66},
             {102, K::Panel, "", 9, 89, 251, 64},
             {0, K::Static, "Arrow keys move you.", 14, 94, 128, 8},
             {0, K::Static, "Push a row of blocks into", 14, 104, 128, 8},
             {0, K::Static, "a snake: hit its head to", 14, 114, 128, 8},
             {0, K::Static, "kill it, its body to cut it.", 14, 124, 128, 8},
             {0, K::Static, "Never let one touch you.", 14, 134, 128, 8},
             {105, K::VerticalBumpLine, "", 146, 89, 2, 64},
             {0, K::Static, "Red rock: eat snakes.", 152, 94, 104, 8},
             {0, K::Static, "Clock: snakes freeze.", 152, 104, 104, 8},
             {0, K::Static, "Stone: jump a wall.", 152, 114, 104, 8},
             {0, K::Static, "Clear ten snakes to", 152, 128, 104, 8},
             {0, K::Static, "reach the next world.", 152, 138, 104, 8},
             {106, K::Panel, "", 108, 159, 120, 23},
             {0, K::CentredStatic, "Good hunting!", 112, 166, 112, 8},
             {kIdOk, K::OkButton, "", 42, 160, 32, 20, 0, true, true},
         }},
        {"DL_EDITSCORE",
         "Excellent...A High Score!",
         35,
         40,
         128,
         136,
         DialogFrame::TitleBar,
         false,
         {
             {877, K::Static, "Name", 14, 38, 32, 11},
             {878, K::Static, "Excellent Quote!", 13, 77, 72, 10},
             {875, K::Static, "Score", 15, 12, 37, 12},
             {kScoreText, K::Static, "", 47, 10, 55, 11},
             {kNameField, K::Edit, "", 24, 51, 90, 12, kNameLimit, true, false, true},
             {kQuoteField, K::Edit, "", 23, 90, 91, 12, kQuoteLimit, true, false, true},
             {202, K::Panel, "", 7, 73, 112, 32},
             {kIdOk, K::OkButton, "Button", 47, 110, 32, 20, 0, true, true},
             {202, K::Panel, "", 7, 35, 111, 32},
             {203, K::Panel, "", 8, 7, 110, 20},
         }},
        {"DL_HIGHSCORES", "", 12, 16, 232, 183, DialogFrame::Popup, false, HighScoreControls()},
        {"DL_LOADWORLD",
         "Load Custom World",
         17,
         27,
         165,
         190,
         DialogFrame::TitleBarWithSystemMenu,
         true,
         {
             {0, K::Panel, "", 4, 5, 156, 17},
             {0, K::Static, "Path:", 8, 10, 16, 8},
             {kWorldPathText, K::Static, "aaa", 31, 9, 127, 11},
             {0, K::Panel, " &Files", 4, 30, 156, 108},
             {kWorldList, K::ListBox, "", 9, 45, 145, 87, 0, true},
             {0, K::DipLine, "", 0, 147, 165, 2},
             {kIdOk, K::OkButton, "", 27, 156, 37, 24, 0, true, true},
             {kIdCancel, K::CancelButton, "", 102, 156, 36, 24, 0, true},
         }},
        {"DL_SAVEWORLD",
         "Save Custom World",
         19,
         26,
         146,
         74,
         DialogFrame::TitleBarWithSystemMenu,
         false,
         {
             {101, K::Panel, "", 6, 14, 134, 18},
             {kWorldNameField, K::Edit, "", 9, 17, 127, 12, kWorldNameLimit, true},
             {102, K::DipLine, "", 0, 38, 146, 1},
             {kIdOk, K::OkButton, "Button", 27, 46, 32, 20, 0, true},
             {kIdCancel, K::CancelButton, "Button", 86, 46, 32, 20, 0, true},
             {0, K::Static, "Save Filename:", 6, 6, 133, 8},
         }},
    }};
    return templates;
}

}  // namespace

// Gives the first match in template order, since ids may repeat: DL_ABOUT uses 104 for two bump
// lines, and 0 is shared by the controls without an id, so asking for 0 can return one of those.
// The pointer leads into the controls vector and is lost when that vector grows or goes away.
const ControlTemplate* DialogTemplate::Control(int id) const {
    for (const ControlTemplate& control : controls) {
        if (control.id == id) {
            return &control;
        }
    }
    return nullptr;
}

// The match is exact, case included. A message box's template is not in this table, so its name
// "MESSAGEBOX" gives nullptr.
const DialogTemplate* FindDialogTemplate(std::string_view name) {
    for (const DialogTemplate& dialog : Templates()) {
        if (dialog.name == name) {
            return &dialog;
        }
    }
    return nullptr;
}

}  // namespace coilrun

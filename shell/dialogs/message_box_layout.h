#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/dialog_templates.h"

namespace coilrun {

// The sign a message box shows beside its text, from the icon bits of its style.
enum class MessageSign { None, Hand, Question, Exclamation, Asterisk };
MessageSign SignOf(int style);

// A message box laid out as a dialog of the game's own: caption "Coilrun", a system menu,
// the sign at the left, the text wrapped to lines beside it, and the buttons centred in a
// row below; placed over the middle of the game's screen. The template's texts point into
// the layout, so it is kept whole while the template is in use.
struct MessageBoxLayout {
    std::vector<std::string> lines;
    DialogTemplate layout;
};

// `textUnits` gives the width of a text in dialog units in the dialogs' font.
MessageBoxLayout LayOutMessageBox(std::string_view text, int style,
                                  const std::function<int(std::string_view)>& textUnits);

}  // namespace coilrun

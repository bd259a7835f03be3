/*
 * Turns a message text and a style into a dialog template, measuring with the caller's font
 * function. The text is wrapped first, as the number and width of its lines decide the size of the
 * box; the size then gives its place on the screen and the positions of the controls. Buttons and
 * the greyed Close both come from ButtonsOf, so the box looks the way MessageBoxProcedure will
 * behave.
 */
#include "dialogs/message_box_layout.h"

#include <algorithm>

#include "dialogs/message_box_buttons.h"
#include "shell_services.h"

namespace coilrun {

namespace {

constexpr int kMargin = 8;
constexpr int kSignSize = 16;
constexpr int kLineHeight = 9;
constexpr int kWrapWidth = 200;
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 20;
constexpr int kButtonGap = 8;
constexpr int kSystemMenuBox = 10;
// The game's screen in dialog units, to centre the box over.
constexpr int kScreenUnitsWide = 276;
constexpr int kScreenUnitsHigh = 178;

// Paragraphs as written, each broken between words to fit `width`; a word longer than
// that stands on a line of its own.
std::vector<std::string> Wrapped(std::string_view text, int width,
                                 const std::function<int(std::string_view)>& textUnits) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Running up to and including the end gives an empty text one empty line, and "a\n" two lines,
    // "a" and an empty one. The last pass sets start to size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        std::string line;
        std::size_t at = 0;
        // Splitting at single spaces yields an empty word between two spaces, so a double space
        // inside a line is kept, while leading spaces vanish because the line is still empty.
        while (at <= paragraph.size()) {
            const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
            const std::string_view word = paragraph.substr(at, space - at);
            const std::string longer =
                line.empty() ? std::string(word) : line + " " + std::string(word);
            if (!line.empty() && textUnits(longer) > width) {
                lines.push_back(line);
                line = std::string(word);
            } else {
                line = longer;
            }
            at = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// OK and Cancel get no caption, as their control kinds draw their own faces.
const char* CaptionOf(int button) {
    switch (button) {
        case kIdYes:
            return "&Yes";
        case kIdNo:
            return "&No";
        default:
            return "";
    }
}

}  // namespace

// The icon bits are compared as one value, not tested one by one; a value not listed shows no
// sign, and the text then starts at 8 instead of 32.
MessageSign SignOf(int style) {
    switch (style & 0xF0) {
        case 0x10:
            return MessageSign::Hand;
        case kMbIconQuestion:
            return MessageSign::Question;
        case kMbIconExclamation:
            return MessageSign::Exclamation;
        case 0x40:
            return MessageSign::Asterisk;
        default:
            return MessageSign::None;
    }
}

MessageBoxLayout LayOutMessageBox(std::string_view text, int style,
                                  const std::function<int(std::string_view)>& textUnits) {
    MessageBoxLayout box;
    box.lines = Wrapped(text, kWrapWidth, textUnits);
    const MessageSign sign = SignOf(style);
    const int textLeft = sign == MessageSign::None ? kMargin : 2 * kMargin + kSignSize;
    int textWidth = 0;
    for (const std::string& line : box.lines) {
        // A word wider than kWrapWidth is not broken, so textWidth can exceed 200 and the box
        // grows with it.
        textWidth = std::max(textWidth, textUnits(line) + 2);
    }
    const int textHeight = static_cast<int>(box.lines.size()) * kLineHeight;
    const int signHeight = sign == MessageSign::None ? 0 : kSignSize;
    const int bodyHeight = std::max(textHeight, signHeight);
    const std::vector<int>& buttons = ButtonsOf(style).ids;
    // There is one gap fewer than buttons: three take 3 * 48 - 8 = 136 units.
    const int rowWidth =
        static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    const std::string_view caption = "Coilrun";
    // The widest of text, button row and caption decides. With a sign, a 200-unit line and Yes/No,
    // these are 32 + 202 + 8 = 242 against 88 + 16 = 104 for the row, so a box 242 wide stands at
    // x = (276 - 242) / 2 = 17.
    const int width = std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin,
                                kSystemMenuBox + textUnits(caption) + 2 * kMargin});
    const int buttonsTop = kMargin + bodyHeight + kMargin;
    const int height = buttonsTop + kButtonHeight + kMargin;

    DialogTemplate& layout = box.layout;
    layout.name = "MESSAGEBOX";
    layout.caption = caption;
    layout.width = width;
    layout.height = height;
    // A box larger than the screen starts at its edge, not at a negative position.
    layout.x = std::max(0, (kScreenUnitsWide - width) / 2);
    layout.y = std::max(0, (kScreenUnitsHigh - height) / 2);
    layout.frame = DialogFrame::TitleBarWithSystemMenu;
    layout.smallFont = false;
    layout.closeGreyed = !ButtonsOf(style).escape;
    if (sign != MessageSign::None) {
        layout.controls.push_back({static_cast<int>(sign), ControlKind::MessageSign, "", kMargin,
                                   kMargin, kSignSize, kSignSize});
    }
    // Centres the text against a taller sign: one line beside it starts at 8 + (16 - 9) / 2 = 11.
    const int textTop = kMargin + (bodyHeight - textHeight) / 2;
    for (std::size_t k = 0; k < box.lines.size(); ++k) {
        layout.controls.push_back({0, ControlKind::Static, box.lines[k], textLeft,
                                   textTop + static_cast<int>(k) * kLineHeight, textWidth,
                                   kLineHeight});
    }
    int x = (width - rowWidth) / 2;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const int id = buttons[k];
        const ControlKind kind = id == kIdOk       ? ControlKind::OkButton
                                 : id == kIdCancel ? ControlKind::CancelButton
                                                   : ControlKind::Button;
        // The first button is the default one, the same that MessageBoxProcedure gives the focus.
        layout.controls.push_back(
            {id, kind, CaptionOf(id), x, buttonsTop, kButtonWidth, kButtonHeight, 0, true, k == 0});
        x += kButtonWidth + kButtonGap;
    }
    // Returning at most moves the lines, which leaves the strings in place, so the controls' views
    // still hold. In a copy they would point into the original's lines.
    return box;
}

}  // namespace coilrun

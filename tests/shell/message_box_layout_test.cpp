#include "message_box_layout.h"

#include <gtest/gtest.h>

#include "shell_services.h"

namespace coilrun {
namespace {

// Every character four dialog units wide, as a fixed-pitch font would be.
int FixedWidth(std::string_view text) {
    return 4 * static_cast<int>(text.size());
}

TEST(MessageBoxLayout, TheStyleGivesTheButtonsAndTheSign) {
    EXPECT_EQ(ButtonsOf(kMbOk), (std::vector<int>{kIdOk}));
    EXPECT_EQ(ButtonsOf(kMbYesNo), (std::vector<int>{kIdYes, kIdNo}));
    EXPECT_EQ(ButtonsOf(kMbYesNoCancel), (std::vector<int>{kIdYes, kIdNo, kIdCancel}));
    EXPECT_EQ(SignOf(kMbYesNo | kMbIconExclamation), MessageSign::Exclamation);
    EXPECT_EQ(SignOf(kMbYesNoCancel | kMbIconQuestion), MessageSign::Question);
    EXPECT_EQ(SignOf(kMbOk), MessageSign::None);
}

TEST(MessageBoxLayout, CloseAnswersCancelOrALoneOkAndIsGreyedInAYesNoBox) {
    struct Case {
        int style;
        int answer;
    };
    for (const Case c : {Case{kMbOk, kIdOk}, Case{1, kIdCancel}, Case{kMbYesNo, 0},
                         Case{kMbYesNoCancel, kIdCancel}}) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(CloseAnswer(c.style), c.answer);
        EXPECT_EQ(LayOutMessageBox("Coilrun", c.style, FixedWidth).layout.closeGreyed,
                  c.answer == 0);
    }
}

TEST(MessageBoxLayout, LongTextWrapsBetweenWordsAndEverythingFitsTheBox) {
    const std::string text =
        "Scores cannot be kept in /home/player/games: the disk is full. Play goes on.\nSecond";
    const MessageBoxLayout box = LayOutMessageBox(text, kMbOk | kMbIconExclamation, FixedWidth);
    ASSERT_GE(box.lines.size(), 3u);
    EXPECT_EQ(box.lines.back(), "Second") << "a line break starts a new line";
    std::string joined;
    for (std::size_t k = 0; k + 1 < box.lines.size(); ++k) {
        joined += (k == 0 ? "" : " ") + box.lines[k];
    }
    EXPECT_EQ(joined + "\n" + box.lines.back(), text) << "no word is lost or split";
    const DialogTemplate& layout = box.layout;
    EXPECT_EQ(layout.caption, "Coilrun");
    EXPECT_EQ(layout.frame, DialogFrame::TitleBarWithSystemMenu);
    for (const ControlTemplate& control : layout.controls) {
        EXPECT_GE(control.x, 0);
        EXPECT_LE(control.x + control.width, layout.width);
        EXPECT_LE(control.y + control.height, layout.height);
        if (control.kind == ControlKind::Static) {
            EXPECT_LE(FixedWidth(control.text), control.width) << control.text;
        }
    }
    const ControlTemplate* ok = layout.Control(kIdOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->defaultButton);
    EXPECT_EQ(ok->x * 2 + ok->width, layout.width) << "the buttons are centred";
}

}  // namespace
}  // namespace coilrun

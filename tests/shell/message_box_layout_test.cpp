#include "dialogs/message_box_layout.h"

#include <gtest/gtest.h>

#include "dialogs/message_box_procedure.h"
#include "shell_services.h"

namespace coilrun {
namespace {

// Every character four dialog units wide, as a fixed-pitch font would be.
int FixedWidth(std::string_view text) {
    return 4 * static_cast<int>(text.size());
}

TEST(MessageBoxLayout, TheStyleGivesTheSign) {
    EXPECT_EQ(SignOf(kMbYesNo | kMbIconExclamation), MessageSign::Exclamation);
    EXPECT_EQ(SignOf(kMbYesNoCancel | kMbIconQuestion), MessageSign::Question);
    EXPECT_EQ(SignOf(kMbOk), MessageSign::None);
}

// The one table: which buttons each style shows, and what each press answers, Escape (sent
// as Cancel) included. A style the game never shows has OK alone.
TEST(MessageBoxButtons, EachStyleHasItsButtonsAndItsEscape) {
    struct Case {
        int style;
        std::vector<int> buttons;
        int escape;  // the answer Escape gives, 0 for none
        int least;   // the answer a box closed unseen is left by
    };
    const Case cases[] = {
        {kMbOk | kMbIconExclamation, {kIdOk}, kIdOk, kIdOk},
        {1, {kIdOk, kIdCancel}, kIdCancel, kIdCancel},
        {2, {kIdOk}, kIdOk, kIdOk},
        {kMbYesNoCancel | kMbIconQuestion, {kIdYes, kIdNo, kIdCancel}, kIdCancel, kIdCancel},
        {kMbYesNo | kMbIconExclamation, {kIdYes, kIdNo}, 0, kIdNo},
        {5, {kIdOk}, kIdOk, kIdOk},
        {0x0F, {kIdOk}, kIdOk, kIdOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ButtonsOf(c.style).ids, c.buttons) << c.style;
        EXPECT_EQ(ButtonsOf(c.style).Pressed(kIdCancel).value_or(0), c.escape) << c.style;
        EXPECT_EQ(ButtonsOf(c.style).Least(), c.least) << c.style;
        // The Close box is greyed where Escape does nothing.
        const MessageBoxLayout laidOut = LayOutMessageBox("Sure?", c.style, FixedWidth);
        EXPECT_EQ(laidOut.layout.closeGreyed, c.escape == 0) << c.style;
        for (const int id : c.buttons) {
            EXPECT_NE(laidOut.layout.Control(id), nullptr) << c.style << " " << id;
        }
        struct Host : DialogHost {
            void SetItemText(int, const std::string&) override {}
            std::string ItemText(int, int) override { return {}; }
            void SetFocus(int id) override { focus = id; }
            void ClearList(int) override {}
            void AddListEntry(int, const std::string&) override {}
            std::optional<std::string> SelectedListEntry(int) override { return {}; }
            int ShowMessage(const std::string&, int) override { return 0; }
            void EndDialog(int) override { ended = true; }
            int focus = 0;
            bool ended = false;
        };
        // A button the box lacks does nothing; Escape ends it only where it has an answer.
        Host host;
        MessageBoxProcedure box(c.style);
        box.InitDialog(host);
        EXPECT_EQ(host.focus, c.buttons.front());
        box.Command(host, c.buttons.front() == kIdYes ? kIdOk : kIdYes, 0);
        EXPECT_FALSE(host.ended) << c.style;
        box.Command(host, kIdCancel, 0);
        EXPECT_EQ(host.ended, c.escape != 0) << c.style;
        EXPECT_EQ(box.Answer(), c.escape != 0 ? c.escape : c.buttons.back()) << c.style;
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

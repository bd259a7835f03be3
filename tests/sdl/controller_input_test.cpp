/*
 * Drives ControllerInput with a virtual SDL joystick and compares the events returned by Poll with
 * those expected. The fixture plugs the pad in and polls once, so each test starts with a known
 * pad and nothing pressed. Tests then set buttons or axes through the fixture's own joystick
 * handle and poll again. Directions arrive as arrow keys and Start as a pause event, while other
 * controls give nothing.
 */
#include "controller_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "direction_repeater.h"
#include "game_clock.h"

namespace coilrun {

// This and PrintTo stand outside the unnamed namespace so that argument-dependent lookup finds
// them from within std::vector and GoogleTest.
bool operator==(const ControllerEvent& a, const ControllerEvent& b) {
    return a.kind == b.kind && a.virtualKey == b.virtualKey;
}

void PrintTo(const ControllerEvent& event, std::ostream* out) {
    *out << (event.kind == ControllerEvent::Kind::ArrowKey ? "key " : "pause ") << event.virtualKey;
}

namespace {

using Events = std::vector<ControllerEvent>;

ControllerEvent Arrow(int key) {
    return {ControllerEvent::Kind::ArrowKey, key};
}

// A pad that SDL's virtual joystick driver plugs in, with the standard buttons and axes.
class ControllerInputTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // The axis and button counts cover SDL's standard numbering, so Button and Axis can pass
        // the enum values as indexes. The last argument is the number of hats, none.
        deviceIndex_ =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(deviceIndex_);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        EXPECT_EQ(input_.Poll(), Events{});  // plugged in; nothing pressed yet
        EXPECT_TRUE(input_.HasPads());
    }

    // GoogleTest calls this even when SetUp failed, so the handle may be null. It is also null
    // after a test that unplugged the pad itself.
    void TearDown() override {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(deviceIndex_);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // SDL applies the new state at its next joystick update, not at once; the same holds for Axis.
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }

    ControllerInput input_;
    int deviceIndex_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

TEST_F(ControllerInputTest, TheDpadPressesArrowKeys) {
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(input_.Poll(), Events{Arrow(kVirtualKeyLeft)});
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(input_.Poll(), Events{});
    // A tap between two polls still counts.
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    // Without this update the press would be overwritten by the release before SDL had seen it,
    // and no event would come.
    SDL_JoystickUpdate();
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    EXPECT_EQ(input_.Poll(), Events{Arrow(kVirtualKeyDown)});
}

TEST_F(ControllerInputTest, TheLeftStickPressesArrowKeys) {
    // Negative is up on the vertical axis. 30000 is about 92 % of the full travel of 32767.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    EXPECT_EQ(input_.Poll(), Events{Arrow(kVirtualKeyUp)});
    Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(input_.Poll(), Events{Arrow(kVirtualKeyRight)});
    // The right stick is not a direction.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, -30000);
    EXPECT_EQ(input_.Poll(), Events{});
}

TEST_F(ControllerInputTest, StartIsThePauseButton) {
    Button(SDL_CONTROLLER_BUTTON_START, true);
    // The key is left at its default, and the comparison includes it, so a pause event must not
    // carry a key.
    EXPECT_EQ(input_.Poll(), Events{{ControllerEvent::Kind::PauseButton}});
    Button(SDL_CONTROLLER_BUTTON_START, false);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(input_.Poll(), Events{});
}

TEST_F(ControllerInputTest, AnUnpluggedPadPressesNothingMore) {
    // The button is never released, so the pad disappears with a direction still held.
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(input_.Poll(), Events{Arrow(kVirtualKeyUp)});
    SDL_JoystickClose(joystick_);
    // Tells TearDown that the handle is closed and the pad detached.
    joystick_ = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(deviceIndex_), 0);
    // Long enough for a repeat, had the pad stayed.
    SDL_Delay(static_cast<Uint32>(DirectionRepeater::kRepeatDelayMs + 50));
    EXPECT_EQ(input_.Poll(), Events{});
    EXPECT_FALSE(input_.HasPads());
}

}  // namespace
}  // namespace coilrun

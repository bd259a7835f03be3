#include <SDL.h>

#include <QTest>

#include "game_clock.h"
#include "window_fixture.h"

namespace coilrun {
namespace {

// No pad is polled for while none is there, yet one plugged in during play is found within a
// power tick or so, and its d-pad moves the player.
TEST_F(WindowTest, APadPluggedInDuringPlayMovesThePlayer) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Record().state == Playing; }, 3000));

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();

    const Player start = Record().player;
    bool down = false;
    const bool moved = QTest::qWaitFor(
        [&] {
            // Taps until the window has found the pad: before that they go nowhere.
            down = !down;
            SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                         down ? SDL_PRESSED : SDL_RELEASED);
            const Player& now = Record().player;
            return now.column != start.column || now.row != start.row;
        },
        kPowerTickMs * 2);
    EXPECT_TRUE(moved);

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace coilrun

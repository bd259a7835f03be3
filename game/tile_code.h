#pragma once

#include <cstdint>

namespace coilrun {

// One board cell. The enum has a byte as its underlying type, so a cell can hold any value
// 0..255: world files from elsewhere may carry bytes that are no code of the game.
enum TileCode : std::uint8_t {
    Empty = 0,
    SnakeHeadLeft = 1,
    SnakeHeadRight = 2,
    SnakeHeadUp = 3,
    SnakeHeadDown = 4,
    PlayerLeft = 5,
    PlayerRight = 6,
    PlayerUp = 7,
    PlayerDown = 8,
    SnakeBody = 9,
    PushBlock = 10,
    VerticalWall = 11,
    HorizontalWall = 12,
    BottomEndWall = 13,
    TopEndWall = 14,
    LeftEndWall = 15,
    RightEndWall = 16,
    BottomLeftCornerWall = 17,
    BottomRightCornerWall = 18,
    TopRightCornerWall = 19,
    TopLeftCornerWall = 20,
    SingleWall = 21,
    DeadPlayer = 22,
    PowerRock = 23,
    PoweredPlayerLeft = 24,
    PoweredPlayerRight = 25,
    PoweredPlayerUp = 26,
    PoweredPlayerDown = 27,
    FadingPlayerLeft = 28,
    FadingPlayerRight = 29,
    FadingPlayerUp = 30,
    FadingPlayerDown = 31,
    TimeWarp = 32,
    PassWall = 33,
    Border = 255,
};

// What powerOffset adds to the player's facing (a plain player code) while a power rock
// works, and in its last power tick, when the picture fades.
constexpr int kPoweredOffset = PoweredPlayerLeft - PlayerLeft;  // 19
constexpr int kFadingOffset = FadingPlayerLeft - PlayerLeft;    // 23

// Codes 0..33 have a picture; Border is never drawn.
constexpr int kTileCodeCount = 34;

constexpr bool IsSnakeCode(int code) {
    return (code >= SnakeHeadLeft && code <= SnakeHeadDown) || code == SnakeBody;
}
constexpr bool IsWallCode(int code) {
    return code >= VerticalWall && code <= SingleWall;
}
constexpr bool IsPlainPlayerCode(int code) {
    return code >= PlayerLeft && code <= PlayerDown;
}
constexpr bool IsPoweredPlayerCode(int code) {
    return code >= PoweredPlayerLeft && code <= FadingPlayerDown;
}
constexpr bool IsPowerUpCode(int code) {
    return code == PowerRock || code == TimeWarp || code == PassWall;
}

}  // namespace coilrun

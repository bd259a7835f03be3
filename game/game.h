#pragma once

#include <cstdint>

#include "game_record.h"
#include "shell_services.h"

namespace coilrun {

// One running game: its record, its random stream and the shell it draws through. Nothing
// is global, so tests can run many games side by side.
struct Game {
    explicit Game(ShellServices& shellServices) : services(shellServices) {}

    GameRecord record{};
    std::uint32_t randomState = 0;
    ShellServices& services;
};

}  // namespace coilrun

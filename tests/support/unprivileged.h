#pragma once

#include <functional>
#include <string>

namespace coilrun {

// Runs `action` in a child process and gives back the text it returned. When the tests run
// as root, the child first becomes the user "nobody", so that file modes and ownership count
// as they do for a player. A child that has not finished after a few seconds is stopped and
// gives "hung"; one that dies gives "crashed".
std::string InUnprivilegedChild(const std::function<std::string()>& action);

// Why InUnprivilegedChild cannot run as an ordinary user here, or empty when it can.
std::string NoUnprivilegedUser();

// The uid and gid the child runs as.
unsigned UnprivilegedUid();
unsigned UnprivilegedGid();

}  // namespace coilrun

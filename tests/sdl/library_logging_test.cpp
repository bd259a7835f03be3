/*
 * Checks what SetLibraryLogging changes: the PIPEWIRE_DEBUG variable, SDL's audio log priority and
 * what ALSA writes to standard error. These settings belong to the whole process, so the tests set
 * the variable before each call and remove it at the end.
 */
#include "library_logging.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace coilrun {
namespace {

// Tells an unset variable from an empty one, and copies the value because a later setenv may
// invalidate getenv's pointer.
std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

TEST(LibraryLogging, QuietSetsPipeWiresLevelUnlessThePlayerDid) {
    unsetenv("PIPEWIRE_DEBUG");
    SetLibraryLogging(false);
    EXPECT_EQ(Environment("PIPEWIRE_DEBUG"), "0");
    EXPECT_EQ(SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO), SDL_LOG_PRIORITY_CRITICAL);

    setenv("PIPEWIRE_DEBUG", "3", 1);
    SetLibraryLogging(false);
    EXPECT_EQ(Environment("PIPEWIRE_DEBUG"), "3");
    unsetenv("PIPEWIRE_DEBUG");
}

TEST(LibraryLogging, VerboseLeavesTheEnvironmentAlone) {
    unsetenv("PIPEWIRE_DEBUG");
    SetLibraryLogging(true);
    EXPECT_EQ(Environment("PIPEWIRE_DEBUG"), std::nullopt);
    EXPECT_EQ(SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO), SDL_LOG_PRIORITY_INFO);

    setenv("PIPEWIRE_DEBUG", "4", 1);
    SetLibraryLogging(true);
    EXPECT_EQ(Environment("PIPEWIRE_DEBUG"), "4");
    unsetenv("PIPEWIRE_DEBUG");
}

// What ALSA writes to standard error when asked for a device it has never heard of.
std::string AlsaComplaint() {
    using PcmOpen = int (*)(void** pcm, const char* name, int stream, int mode);
    // Loaded at run time, so the test builds and runs without ALSA.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    auto open = alsa != nullptr ? reinterpret_cast<PcmOpen>(dlsym(alsa, "snd_pcm_open")) : nullptr;
    if (open == nullptr) {
        return "no ALSA";
    }
    void* pcm = nullptr;
    // Capturing starts after the early return above, which would otherwise leave it switched on.
    testing::internal::CaptureStderr();
    EXPECT_LT(open(&pcm, "coilrun-no-such-device", 0, 0), 0);
    return testing::internal::GetCapturedStderr();
}

TEST(LibraryLogging, AlsaComplainsOnlyWhenVerbose) {
    if (AlsaComplaint() == "no ALSA") {
        GTEST_SKIP() << "ALSA's library is not installed";
    }
    // Verbose comes first to prove that there is a complaint to silence.
    SetLibraryLogging(true);
    EXPECT_NE(AlsaComplaint().find("coilrun-no-such-device"), std::string::npos);
    SetLibraryLogging(false);
    EXPECT_EQ(AlsaComplaint(), "");
    unsetenv("PIPEWIRE_DEBUG");
}

}  // namespace
}  // namespace coilrun

#include "library_logging.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>

namespace coilrun {

namespace {

// snd_lib_error_handler_t, declared here so that building needs no ALSA headers.
extern "C" {
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaComplaint(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                       const char* /*format*/, ...) {}
}

// ALSA's own handler (nullptr) or one that drops everything.
void SetAlsaComplaints(AlsaErrorHandler handler) {
    // The same library SDL loads when it tries ALSA; it stays loaded for the whole run, so the
    // handler stays in place. Without ALSA there is nothing to set.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    if (auto set =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(handler);
    }
}

}  // namespace

void SetLibraryLogging(bool verbose) {
    if (verbose) {
        SDL_LogSetAllPriority(SDL_LOG_PRIORITY_INFO);
        SetAlsaComplaints(nullptr);
        return;
    }
    SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
    // Read by PipeWire's client library each time SDL starts it, and by its ALSA plugin.
    setenv("PIPEWIRE_DEBUG", "0", 0);
    SetAlsaComplaints(&DropAlsaComplaint);
}

}  // namespace coilrun

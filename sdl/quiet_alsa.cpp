#include "quiet_alsa.h"

#include <dlfcn.h>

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

}  // namespace

void SilenceAlsaComplaints() {
    // The same library SDL loads when it tries ALSA; it stays loaded for the whole run, so the
    // handler stays in place. Without ALSA there is nothing to silence.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    if (auto set =
            reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&DropAlsaComplaint);
    }
}

}  // namespace coilrun

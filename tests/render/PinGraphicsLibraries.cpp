// The GL driver and the libraries SDL loads at run time are unloaded again when the window closes, so a leak
// report from inside them would show an unknown module that no suppression can name. Loading them here first,
// never to be unloaded, keeps their names in the sanitizer's reports (tests/lsan.supp). Nothing else changes:
// the same files are loaded by the window anyway.
#include <dlfcn.h>

namespace {

struct PinGraphicsLibraries
{
    PinGraphicsLibraries()
    {
        const char* libraries[] = {
            "libGLX_mesa.so.0",
            "libEGL_mesa.so.0",
            "libGL.so.1",
            "libEGL.so.1",
            "libX11.so.6",
            "libxkbcommon.so.0",
            "libdbus-1.so.3",
            "libasound.so.2",
            "libpulse-simple.so.0",
#if defined(__x86_64__)
            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
#endif
        };
        for (const char* library : libraries) {
            // A library that is not there is simply not pinned.
            dlopen(library, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
        }
    }
};

const PinGraphicsLibraries s_Pinned;

} // namespace

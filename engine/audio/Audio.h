#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>

namespace engine {

// The process's current audio backend. Until a platform installs a real one it is a NullAudioBackend, so code
// that plays sounds never checks for a device. Main thread only.
class Audio
{
public:
    Audio() = delete;

    static AudioBackend& Backend();
    // Replaces the current backend, which is destroyed (and with it whatever it was playing); null puts back
    // a fresh null backend. References from Backend() taken before this call must not be used after it.
    static void Install(std::unique_ptr<AudioBackend> backend);
};

} // namespace engine

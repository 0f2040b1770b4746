// WAV loading: any bytes give a clip or AudioClipError naming the source.
#include "FuzzSupport.h"
#include "engine/audio/AudioClip.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::QuietLog();
    try {
        (void)engine::AudioClip::FromWavBytes(std::span<const std::uint8_t>(data, size), "fuzz.wav");
    } catch (const engine::AudioClipError&) {
    }
    return 0;
}

#include "engine/audio/Audio.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Current()
{
    static std::unique_ptr<AudioBackend> s_Backend = std::make_unique<NullAudioBackend>();
    return s_Backend;
}

} // namespace

AudioBackend& Audio::Backend()
{
    return *Current();
}

void Audio::Install(std::unique_ptr<AudioBackend> backend)
{
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

} // namespace engine

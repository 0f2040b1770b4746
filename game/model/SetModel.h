#pragma once

#include "game/core/Singleton.h"

#include <cstdint>

namespace game {

// The player's settings: vibration, sound effects, music and aiming sensitivity, loaded from the store when
// first used and stored by each setter. `SoundMute` and `MusicMute` true mean the sound is on.
class SetModel : public Singleton<SetModel>
{
public:
    // The game uses Instance(); tests may build one to read back what another stored.
    SetModel();

    bool Shake() const { return m_Shake; }
    void SetShake(bool on);
    bool SoundMute() const { return m_SoundMute; }
    void SetSoundMute(bool on);
    bool MusicMute() const { return m_MusicMute; }
    void SetMusicMute(bool on);
    std::int32_t Sensitivity() const { return m_Sensitivity; }
    void SetSensitivity(std::int32_t sensitivity);

    // Sensitivity back to the default.
    void RecoverSensitivity();

private:
    bool m_Shake = true;
    bool m_SoundMute = true;
    bool m_MusicMute = true;
    std::int32_t m_Sensitivity = 0;
};

} // namespace game

#include "game/model/SetModel.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/config/Const.h"
#include "game/model/StoredValues.h"

namespace game {

SetModel::SetModel()
    : m_Shake(StoredValues::GetBool("m_Shake", true)),
      m_SoundMute(StoredValues::GetBool("m_SoundMute", true)),
      m_MusicMute(StoredValues::GetBool("m_MusicMute", true)),
      m_Sensitivity(engine::PlayerPrefs::GetInt("m_Sensitivity", Const::Default_Sensitivity))
{
}

void SetModel::SetShake(bool on)
{
    m_Shake = on;
    StoredValues::SetBool("m_Shake", on);
}

void SetModel::SetSoundMute(bool on)
{
    m_SoundMute = on;
    StoredValues::SetBool("m_SoundMute", on);
}

void SetModel::SetMusicMute(bool on)
{
    m_MusicMute = on;
    StoredValues::SetBool("m_MusicMute", on);
}

void SetModel::SetSensitivity(std::int32_t sensitivity)
{
    m_Sensitivity = sensitivity;
    engine::PlayerPrefs::SetInt("m_Sensitivity", sensitivity);
}

void SetModel::RecoverSensitivity()
{
    SetSensitivity(Const::Default_Sensitivity);
}

} // namespace game

#include "game/model/SetModel.h"

#include "engine/storage/PlayerPrefs.h"
#include "game/config/Const.h"
#include "game/model/StoredValues.h"

namespace game {

namespace {

// The stored keys, each written once for its read and its write.
constexpr std::string_view kShakeKey = "m_Shake";
constexpr std::string_view kSoundMuteKey = "m_SoundMute";
constexpr std::string_view kMusicMuteKey = "m_MusicMute";
constexpr std::string_view kSensitivityKey = "m_Sensitivity";

} // namespace

SetModel::SetModel()
    : m_Shake(StoredValues::GetBool(kShakeKey, true)),
      m_SoundMute(StoredValues::GetBool(kSoundMuteKey, true)),
      m_MusicMute(StoredValues::GetBool(kMusicMuteKey, true)),
      m_Sensitivity(engine::PlayerPrefs::GetInt(kSensitivityKey, Const::Default_Sensitivity))
{
}

void SetModel::SetShake(bool on)
{
    m_Shake = on;
    StoredValues::SetBool(kShakeKey, on);
}

void SetModel::SetSoundMute(bool on)
{
    m_SoundMute = on;
    StoredValues::SetBool(kSoundMuteKey, on);
}

void SetModel::SetMusicMute(bool on)
{
    m_MusicMute = on;
    StoredValues::SetBool(kMusicMuteKey, on);
}

void SetModel::SetSensitivity(std::int32_t sensitivity)
{
    m_Sensitivity = sensitivity;
    engine::PlayerPrefs::SetInt(kSensitivityKey, sensitivity);
}

void SetModel::RecoverSensitivity()
{
    SetSensitivity(Const::Default_Sensitivity);
}

} // namespace game

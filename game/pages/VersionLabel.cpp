#include "game/pages/VersionLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/pages/AppVersion.h"

#include <string>

namespace game {

void VersionLabel::Awake()
{
    if (engine::Text* text = GetComponent<engine::Text>().TryGet()) {
        text->SetText("v" + std::string(AppVersion()));
    }
}

} // namespace game

#include "game/pages/VersionLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/AppVersion.h"

#include <string>

namespace game {

void VersionLabel::Awake()
{
    if (engine::Text* text = GetComponent<engine::Text>().TryGet()) {
        std::string label = "v";
        label += AppVersion();
        text->SetText(label);
    }
}

} // namespace game

#include "game/pages/PageButtons.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIBase.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace game {

void RegAnimatedClick(UIBase& page, engine::Button& button, std::function<void()> action)
{
    engine::Ref<UIBase> self(page);
    page.RegBtnClick(button, [self, action = std::move(action)](engine::Transform& target) {
        if (UIBase* window = self.TryGet()) {
            window->ClickScaleAni(target, action);
        }
    });
    button.OnClick().Add([self] {
        if (UIBase* window = self.TryGet()) {
            window->PlayBtnClickSound("ui_button");
        }
    });
}

void RegPlainClick(engine::Button& button, std::function<void()> action)
{
    button.OnClick().Add(std::move(action));
}

void ThrowMissingField(const UIBase& page, std::string_view field)
{
    throw std::runtime_error("window '" + page.gameObject().Name() + "': its field '" + std::string(field) +
                             "' names no widget of the right kind (check the window resource under UI/)");
}

} // namespace game

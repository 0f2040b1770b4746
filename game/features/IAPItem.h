#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
template <class T> class TypeBuilder;
} // namespace engine

namespace game {

class Product;

// One diamond pack of the shop: its picture, diamonds, price and discount ribbon, and the buy button.
class IAPItem final : public engine::Component
{
public:
    using ClickAction = std::function<void(Product& product, const std::string& productName, float amount)>;

    static void Reflect(engine::TypeBuilder<IAPItem>& b);

    // Fills the item from `product`; `icon` (a picture template, may be empty) is copied in as its picture.
    void Init(Product& product, const engine::Ref<engine::GameObject>& icon, ClickAction action);

    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::Transform> imgIcon;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Text> txtDiamond;
    engine::Ref<engine::Text> txtDiscount;
    std::string ProductName;
    float Amount = 0.0f;

private:
    Product* pro = nullptr;
    ClickAction clickAction;
};

} // namespace game

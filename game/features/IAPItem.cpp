#include "game/features/IAPItem.h"

#include "engine/assets/Instantiate.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/FeatureUi.h"
#include "game/features/StorePurchase.h"
#include "game/model/Product.h"

namespace game {

void IAPItem::Reflect(engine::TypeBuilder<IAPItem>& b)
{
    b.Field("btnClick", &IAPItem::btnClick)
        .Field("imgIcon", &IAPItem::imgIcon)
        .Field("txtPrice", &IAPItem::txtPrice)
        .Field("txtDiamond", &IAPItem::txtDiamond)
        .Field("txtDiscount", &IAPItem::txtDiscount);
}

void IAPItem::Init(Product& product, const engine::Ref<engine::GameObject>& icon, ClickAction action)
{
    pro = &product;
    clickAction = std::move(action);
    ProductName = product.ProductName();
    Amount = product.Amount();
    if (btnClick) {
        btnClick->OnClick().Add([self = engine::Ref<IAPItem>(*this)] {
            IAPItem* item = self.TryGet();
            if (item != nullptr && item->clickAction && item->pro != nullptr) {
                item->clickAction(*item->pro, item->ProductName, item->Amount);
            }
        });
    }
    feature_ui::SetText(txtPrice, "$ " + StorePurchase::AmountText(Amount));
    if (product.ReceiveType() == ReceiveType::Diamond) {
        feature_ui::SetText(txtDiamond, std::to_string(product.Diamond_ReceiveNum()));
    }
    feature_ui::SetText(txtDiscount, product.Discount());
    if (txtDiscount) {
        if (engine::Ref<engine::Transform> ribbon = txtDiscount->transform().Parent()) {
            ribbon->gameObject().SetActive(!product.Discount().empty());
        }
    }
    if (icon && imgIcon) {
        engine::Ref<engine::GameObject> picture = engine::Instantiate(icon, *imgIcon);
        picture->SetActive(true);
    }
}

} // namespace game

#pragma once
// Whatever owns card views: the shop, which orders and selects them, and the reward screen's cards,
// which do neither.
#include "engine/core/Component.h"

namespace game {

class SkinPanelBase;

class ShopBase : public engine::Component {
public:
    virtual void UpdateShop(bool fullUpdate) = 0;
    virtual void SetChoosen(SkinPanelBase* choosenSkinPanel) = 0;

protected:
    ShopBase() = default;
};

}  // namespace game

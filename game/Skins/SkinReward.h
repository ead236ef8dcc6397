#pragma once
// A case holding a whole skin: opening it completes the skin's cards.
#include "game/Skins/SkinPanelOpenCase.h"

namespace game {

class SkinReward : public SkinPanelOpenCase {
public:
    void Open() override;

    static void Reflect(engine::TypeBuilder<SkinReward>& t);
};

}  // namespace game

#pragma once
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"
#include "game/GameManager/BossType.h"

namespace game {

/// Names the boss a boss scene brings, for the boss strip of the level screen.
class BossIdentifier : public engine::Component {
public:
    game::BossType BossType() const { return _bossType; }

    static void Reflect(engine::TypeBuilder<BossIdentifier>& t) {
        t.Field("_bossType", &BossIdentifier::_bossType);
    }

private:
    game::BossType _bossType = game::BossType::Melee;
};

}  // namespace game

#pragma once
// Drops the listed weapons on cue (no owner), then leaves the node at once.
#include <vector>

#include "engine/core/Ref.h"
#include "game/Units/Behavior/EnemyBehaviour.h"

namespace game {

class Staff;

class DropBehaviour : public EnemyBehaviour {
public:
    static void Reflect(engine::TypeBuilder<DropBehaviour>& t);

protected:
    void OnEnter() override;

    std::vector<engine::Ref<Staff>> _staffToDrop;
};

}  // namespace game

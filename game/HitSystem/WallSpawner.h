#pragma once
#include "engine/content/Asset.h"
#include "engine/content/Reflection.h"
#include "engine/core/Component.h"

namespace game {

/// Places an instance of its wall template when created, if asked to.
class WallSpawner : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<WallSpawner>& t) {
        t.Field("_spawnWall", &WallSpawner::_spawnWall).Field("_wall", &WallSpawner::_wall);
    }

protected:
    void Awake() override;

private:
    bool _spawnWall = false;
    engine::Prefab _wall;
};

}  // namespace game

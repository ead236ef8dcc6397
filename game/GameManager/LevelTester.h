#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

/// A label that says the level scene runs on its own (without the run's level manager), where
/// several things behave differently: next reloads the scene, nothing is stored.
class LevelTester : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<LevelTester>& t);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Text> _text;
};

}  // namespace game

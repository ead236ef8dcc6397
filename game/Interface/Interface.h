#pragma once
// Switches the in-level elements (kill counter, pause button...) on at the first tap, once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class InterfaceElement;
class LevelController;

class Interface : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Interface>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLevelStarted();
    std::vector<engine::Ref<InterfaceElement>> _activateElements;
    engine::Ref<LevelController> _level;
};

}  // namespace game

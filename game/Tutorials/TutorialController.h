#pragma once
// Turns the tap hint on in the scenes that want it (the first levels).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class TutorialController : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<TutorialController>& t);

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> _tapTutorial;
    bool _initTutorial = false;
};

}  // namespace game

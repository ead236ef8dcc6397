#pragma once
// Leaves the level as lost (from the pause screen).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class CustomButton;

class HomeButton : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<HomeButton>&) {}

protected:
    void Start() override;

private:
    engine::Ref<CustomButton> _customButton;
};

}  // namespace game

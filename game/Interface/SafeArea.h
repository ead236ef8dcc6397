#pragma once
// Fits its rectangle to the screen's safe area (clear of notches and rounded corners), once, when
// created: its anchors become the safe area as fractions of the screen.
#include "engine/core/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class SafeArea : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SafeArea>&) {}

protected:
    void Awake() override;
};

}  // namespace game

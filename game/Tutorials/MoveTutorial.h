#pragma once
// The tap hint: a hand taps random spots of the screen every 2.5 s until the player's first tap or
// hold; then the camera turns to the hero and the hint is gone for this level.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class InputPanel;
class Pointer;
struct InputData;

class MoveTutorial : public engine::Component {
public:
    static constexpr float kInterval = 2.5f;
    static void Reflect(engine::TypeBuilder<MoveTutorial>& t);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CorHint();
    void OnTap(const InputData& data);

    engine::Ref<Pointer> _pointer;
    engine::Ref<InputPanel> _panel;
    engine::RoutineHandle _hint;
    bool _done = false;
};

}  // namespace game

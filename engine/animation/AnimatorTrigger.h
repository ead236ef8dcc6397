#pragma once
// Sets an animator trigger from content: when the button on its object is clicked, and/or once a
// delay after it starts (a scene that opens with a panel showing). Saves a script per button.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Animator;

class AnimatorTrigger final : public Component {
public:
    static void Reflect(TypeBuilder<AnimatorTrigger>& t);
    /// Sets the trigger now.
    void Fire();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Ref<Animator> _animator;
    std::string _trigger;
    bool _onClick = true;
    float _delay = -1;  // below 0: not on a timer
    float _elapsed = 0;
    bool _timerDone = false;
    uint64_t _subscription = 0;
};

}  // namespace engine

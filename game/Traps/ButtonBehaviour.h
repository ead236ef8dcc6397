#pragma once
// A floor button, a state of its graph: the first hero body part or layer-25 object that touches it
// presses it once for good, sets the graph's "IsOpen" (which opens its doors) and reports to the
// level sequence when there is one.
#include <typeindex>

#include "engine/content/ReflectFwd.h"
#include "engine/core/Ref.h"
#include "game/BController/BaseBehaviour.h"
#include "game/Units/ISequenceElement.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace game {

class BehaviourControllerParameter;

class ButtonBehaviour : public BaseBehaviour, public ISequenceElement {
public:
    void Init(ISequenceObserver* observer) override { _sequenceObserver = observer; }
    engine::Transform* GetTransfrom() override { return transform(); }
    std::type_index GetType() const override { return typeid(*this); }

    /// Presses the button when this state is active, it is not pressed yet and `other` is on the
    /// layer of objects that press buttons or on the hero layer.
    void ActivateButton(engine::GameObject* other);
    /// Whether the graph's "IsOpen" is set.
    bool IsOpen() const;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;

    static void Reflect(engine::TypeBuilder<ButtonBehaviour>& t);

protected:
    void Start() override;

private:
    engine::Ref<engine::ParticleSystem> _activeEffect;
    BehaviourControllerParameter* _isOpenBool = nullptr;  // owned by the graph's controller
    engine::Ref<engine::Object> _controllerLife;          // reads empty once that controller is gone
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Collider> _collider;
    ISequenceObserver* _sequenceObserver = nullptr;
};

}  // namespace game

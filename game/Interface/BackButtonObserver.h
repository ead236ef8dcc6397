#pragma once
// Raises BackPressed when the device's back key (Escape on the desktop) goes down.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

class BackButtonObserver : public engine::Component {
public:
    static BackButtonObserver* Instance() { return _instance.Get(); }
    engine::Event<> BackPressed;

    static void Reflect(engine::TypeBuilder<BackButtonObserver>&) {}

protected:
    void Awake() override { _instance.Reset(this); }
    void OnDestroy() override {
        if (_instance.Get() == this) _instance.Reset();
    }
    void Update() override;

private:
    static inline engine::Ref<BackButtonObserver> _instance;
};

}  // namespace game

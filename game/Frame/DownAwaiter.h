#pragma once
// Hold-to-repeat for interface buttons: while a button is held its actions run after
// `_callActionsDelay[0]` seconds, then again after each following delay, the last one repeating, so
// a held stepper speeds up. Lifting every finger releases every held button.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/Interface/ActionList.h"

namespace engine {
class PointerEventData;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CustomButton;

class DownAwaiter : public engine::Component {
public:
    static DownAwaiter* Instance() { return _instance.Get(); }

    /// Starts repeating `actions` for `button` (its pointer-down).
    static void Down(const ActionList& actions, CustomButton* button, engine::PointerEventData& data);
    /// Ends `button`'s repeats (its pointer-up).
    static void Up(CustomButton* button);
    /// Releases every held button through its own pointer-up.
    static void UpAllButtons();
    /// Buttons being repeated.
    size_t HeldCount() const { return _ids.size(); }

    static void Reflect(engine::TypeBuilder<DownAwaiter>& t);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CorRepeat(ActionList actions);

    static inline engine::Ref<DownAwaiter> _instance;
    std::vector<float> _callActionsDelay{0.5f, 0.2f, 0.1f};
    std::vector<std::pair<engine::Ref<CustomButton>, engine::RoutineHandle>> _ids;
};

}  // namespace game

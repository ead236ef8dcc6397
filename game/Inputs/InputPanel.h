#pragma once
#include "engine/content/ReflectFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "game/Inputs/InputData.h"

namespace game {

/// The level's one source of gameplay input: a full-screen interface element that turns a touch
/// into a short `Tap` or a `HoldTap` per physics step, and a `TapUp` when the finger lifts.
class InputPanel : public engine::Component, public engine::IPointerDownHandler {
public:
    /// How long a touch may last and still count as a tap (scaled game seconds).
    static constexpr float kTapTime = 0.2f;
    /// How far the view ray looks for a collider.
    static constexpr float kRayLength = 10000.0f;
    /// How much closer than the hero a touch on empty sky lands.
    static constexpr float kSkyInset = 1.5f;

    /// The single panel of the scene (null when there is none, or more than one).
    static InputPanel* Instance() { return _instance.Get(); }

    /// A touch released within `kTapTime`; always followed by `TapUp` with the same data.
    InputHandler Tap;
    /// The finger lifted.
    InputHandler TapUp;
    /// The finger is held: first at `kTapTime`, then once per physics step.
    InputHandler HoldTap;

    /// The world point (and collider) under a screen position; always succeeds.
    InputData GetInputData(const engine::Vector2& screenPosition) const;
    /// Level won or lost: no more input reaches the level.
    void OnLevelFinish();

    void OnPointerDown(engine::PointerEventData& eventData) override;

    int IgnoreRaycast() const { return _ignoreRaycast; }
    void SetIgnoreRaycast(int mask) { _ignoreRaycast = mask; }

    static void Reflect(engine::TypeBuilder<InputPanel>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CorCheckTouch();
    void UnsubscribeLevel();
    static void Raise(const InputHandler& handler, const char* name, const InputData& data);

    static inline engine::Ref<InputPanel> _instance;
    int _ignoreRaycast = 0;
    engine::Ref<engine::Component> _levelOwner;  // whose end events we are subscribed to
    engine::Event<>* _levelWin = nullptr;
    engine::Event<>* _levelFeild = nullptr;
};

}  // namespace game

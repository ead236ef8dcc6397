#pragma once
// The game's button: sinks by `_pressingDepth` and squashes while held, shows `_clickedSprite`
// while pressed, runs its actions on a click and writes "ButtonClicked" to the event log. With
// `_repeatWhileHeld` a held press repeats its actions through the DownAwaiter (steppers).
#include <string>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Sprite.h"
#include "game/Interface/ActionList.h"

namespace engine {
class Image;
class RectTransform;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class CustomButton : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler {
public:
    /// While set, press, release and click do nothing.
    bool IgnorePress = false;

    /// The click now runs `events` (the old list is dropped); the label becomes `text` unless empty.
    void SetButton(const ActionList& events, const std::string& text);
    /// Sets the label unless `text` is empty.
    void SetButton(const std::string& text);
    void SetClickedSprite(const engine::Asset<engine::Sprite>& sprite) { _clickedSprite = sprite; }
    engine::Image* ButtonImage() const { return _buttonImage.Get(); }
    const ActionList& Actions() const { return _actions; }
    /// The label's text ("" without a label).
    std::string Label() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    static void Reflect(engine::TypeBuilder<CustomButton>& t);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Release();

    engine::Asset<engine::Sprite> _clickedSprite;
    float _pressingDepth = 4;
    ActionList _actions;
    engine::Ref<engine::Text> _text;
    /// Squash while held: wider by this fraction, lower by the same (0: none).
    float _squash = 0.08f;
    bool _repeatWhileHeld = false;

    engine::Ref<engine::Image> _buttonImage;
    engine::Asset<engine::Sprite> _defaultSprite;
    engine::Ref<engine::RectTransform> _selfRTransform;
    bool _pressed = false;
    engine::Vector3 _restScale{1};
    engine::Vector3 _pressOffset{0};
};

}  // namespace game

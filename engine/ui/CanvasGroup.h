#pragma once
// Alpha, interactivity and raycast blocking for an element and everything under it.
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;

class CanvasGroup final : public Component {
public:
    static void Reflect(TypeBuilder<CanvasGroup>& t);

    float Alpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0 ? 0 : (a > 1 ? 1 : a); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool v) { _interactable = v; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

    /// Product of the alphas of the enabled groups on `object` and its parents.
    static float AlphaFor(const GameObject* object);
    /// Whether every group on the way up lets raycasts hit `object`.
    static bool RaycastsAllowed(const GameObject* object);
    /// Whether every group on the way up is interactable.
    static bool InteractableFor(const GameObject* object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine

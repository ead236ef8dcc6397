// Walks the enabled canvas groups from an element upward, stopping at one that ignores its parents:
// alpha multiplies along the way; interactivity and raycast blocking end at the first group that says no.
#include "engine/ui/CanvasGroup.h"

#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"

namespace engine {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

namespace {
// The walk runs from the object outwards and stops as soon as f returns false.
template <class F>
void ForGroups(const GameObject* object, F&& f) {
    for (const GameObject* g = object; g; g = g->ParentObject())
        for (const auto& c : g->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
                group && group->Enabled() && !group->IsDestroying()) {
                if (!f(*group)) return;
                // Checked after f, so a group that ignores its parents still counts itself.
                if (group->IgnoreParentGroups()) return;
            }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject* object) {
    float a = 1;
    ForGroups(object, [&](const CanvasGroup& g) {
        // An alpha of 0.5 here and 0.5 on a parent give 0.25.
        a *= g.Alpha();
        return true;
    });
    return a;
}

bool CanvasGroup::RaycastsAllowed(const GameObject* object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        // One refusal settles the answer, so returning it ends the walk.
        ok = g.BlocksRaycasts();
        return ok;
    });
    return ok;
}

bool CanvasGroup::InteractableFor(const GameObject* object) {
    bool ok = true;
    ForGroups(object, [&](const CanvasGroup& g) {
        ok = g.Interactable();
        return ok;
    });
    return ok;
}

}  // namespace engine

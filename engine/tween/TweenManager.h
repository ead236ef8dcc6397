#pragma once
// The subsystem that advances every running tween once per frame, after the animators.
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenManager final : public Subsystem {
public:
    /// The current runtime's manager, added on first use when the application didn't install one.
    static TweenManager& Get();
    /// The current runtime's manager, or null (never adds one).
    static TweenManager* Find();

    void AfterLateUpdate() override;
    /// A scene unload: tweens of the old scene's objects die with them; target-less ones go on.
    void BeforeSceneUnload() override {}

    void Add(std::shared_ptr<detail::TweenCore> tween);
    /// Kills the top-level tweens whose target is `target`; returns how many.
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    int Complete(const Object* target);
    bool IsTweening(const Object* target) const;
    /// Live top-level tweens (sequences count once).
    int ActiveCount() const;

    /// Advances by explicit deltas (benchmarks, tests of the manager alone).
    void Step(float scaledDelta, float unscaledDelta);

private:
    void Prune();
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> _added;  // created while updating
    bool _updating = false;
};

}  // namespace engine

// Keeps the animators and aim constraints (a removal leaves a gap, compacted after the step, as it may
// happen mid-step), steps each live animator in game or unscaled time, then applies the constraints;
// it also registers itself as the fallback installer for hand-built runtimes.
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/ui/InterfaceModules.h"

namespace engine {

namespace {

// The fallback for a runtime built by hand (see InterfaceModules.h).
[[maybe_unused]] const bool g_registered =
    RegisterInterfaceModule(InterfaceModule::Animation, [](Runtime& rt) {
        if (!rt.GetSubsystem<AnimationSystem>()) rt.AddSubsystem<AnimationSystem>();
    });

}  // namespace

AnimationSystem& AnimationSystem::Get() {
    Runtime& rt = Runtime::Get();
    if (auto* s = rt.GetSubsystem<AnimationSystem>()) return *s;
    // Adds the subsystem when the runtime has none; the look-up after it relies on that.
    InstallInterfaceModules(rt);
    return *rt.GetSubsystem<AnimationSystem>();
}

AnimationSystem* AnimationSystem::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Animator* a) {
    if (std::find(_animators.begin(), _animators.end(), a) == _animators.end()) _animators.push_back(a);
}
void AnimationSystem::Remove(Animator* a) {
    auto it = std::find(_animators.begin(), _animators.end(), a);
    if (it != _animators.end()) *it = nullptr;  // compacted after the step; removal may happen mid-step
}
void AnimationSystem::Add(AimConstraint* c) {
    if (std::find(_constraints.begin(), _constraints.end(), c) == _constraints.end())
        _constraints.push_back(c);
}
void AnimationSystem::Remove(AimConstraint* c) {
    auto it = std::find(_constraints.begin(), _constraints.end(), c);
    if (it != _constraints.end()) *it = nullptr;
}

void AnimationSystem::AfterLateUpdate() {
    const TimeState& t = Runtime::Get().GetTime();
    Step(t.deltaTime, t.unscaledDeltaTime);
}

void AnimationSystem::Step(float scaledDelta, float unscaledDelta) {
    // Index loop: behaviours may enable animators (appended, stepped next frame) or disable them.
    const size_t count = _animators.size();
    for (size_t i = 0; i < count && i < _animators.size(); ++i) {
        Animator* a = _animators[i];
        // Null is an entry removed since the last compaction, possibly by a callback earlier in
        // this loop.
        if (!a || !IsAlive(a) || a->IsDestroying() || !a->IsActiveAndEnabled()) continue;
        a->Update(a->UpdateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta);
    }
    std::erase(_animators, nullptr);
    // The live size is read here, so a constraint added during the loop is applied in the same
    // step.
    for (size_t i = 0; i < _constraints.size(); ++i) {
        AimConstraint* c = _constraints[i];
        if (c && IsAlive(c) && !c->IsDestroying() && c->IsActiveAndEnabled()) c->Apply();
    }
    std::erase(_constraints, nullptr);
}

}  // namespace engine

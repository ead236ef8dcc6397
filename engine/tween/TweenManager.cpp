// Advances the running tweens (sequenced ones are driven by their sequence) in game or real time, kills
// tweens whose target is gone without completing them, takes tweens started mid-step in after it, and
// kills, completes and counts tweens by target, on a copy since callbacks may change the list.
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/ui/InterfaceModules.h"

namespace engine {

namespace {

// The fallback for a runtime built by hand (see InterfaceModules.h).
[[maybe_unused]] const bool g_registered = RegisterInterfaceModule(InterfaceModule::Tween, [](Runtime& rt) {
    if (!rt.GetSubsystem<TweenManager>()) rt.AddSubsystem<TweenManager>();
});

}  // namespace

// Installing the interface modules must register a manager, as the second lookup is dereferenced
// unchecked.
TweenManager& TweenManager::Get() {
    Runtime& rt = Runtime::Get();
    if (auto* m = rt.GetSubsystem<TweenManager>()) return *m;
    InstallInterfaceModules(rt);
    return *rt.GetSubsystem<TweenManager>();
}

TweenManager* TweenManager::Find() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->GetSubsystem<TweenManager>() : nullptr;
}

// A tween added from a callback during Step first advances in the next Step.
void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (_updating)
        _added.push_back(std::move(tween));
    else
        _tweens.push_back(std::move(tween));
}

void TweenManager::AfterLateUpdate() {
    const TimeState& t = Runtime::Get().GetTime();
    Step(t.deltaTime, t.unscaledDeltaTime);
}

void TweenManager::Step(float scaledDelta, float unscaledDelta) {
    _updating = true;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        detail::TweenCore* tw = _tweens[i].get();
        if (!tw->active || tw->sequenced) continue;
        if (tw->TargetGone()) {
            tw->Kill(false);  // its object is gone: nothing left to move, nothing to complete
            continue;
        }
        tw->Advance(tw->ignoreTimeScale ? unscaledDelta : scaledDelta);
    }
    _updating = false;
    Prune();
}

void TweenManager::Prune() {
    // A nested tween lives on through the pointer its sequence holds; from here on only the
    // sequence moves it.
    std::erase_if(_tweens, [](const auto& t) { return !t->active || t->sequenced; });
    for (auto& t : _added)
        _tweens.push_back(std::move(t));
    _added.clear();
}

namespace {
template <class F>
int ForTarget(std::vector<std::shared_ptr<detail::TweenCore>>& list, const Object* target, F&& f) {
    int n = 0;
    // Copy: a kill callback may start or kill other tweens.
    auto snapshot = list;
    // The active test is made at each turn, so a tween killed by an earlier one's callback is
    // neither visited nor counted. A null target matches every top-level tween.
    for (auto& t : snapshot)
        if (t->active && !t->sequenced && (target == nullptr || t->target == target)) {
            f(*t);
            ++n;
        }
    return n;
}
}  // namespace

int TweenManager::Kill(const Object* target, bool complete) {
    // ForTarget reads null as "all", so without this a null target would kill everything.
    if (!target) return 0;
    int n = ForTarget(_tweens, target, [&](detail::TweenCore& t) { t.Kill(complete); });
    n += ForTarget(_added, target, [&](detail::TweenCore& t) { t.Kill(complete); });
    // During Step the erase is left to the Prune at its end, since erasing now would shift the
    // entries being walked.
    if (!_updating) Prune();
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = ForTarget(_tweens, nullptr, [&](detail::TweenCore& t) { t.Kill(complete); });
    n += ForTarget(_added, nullptr, [&](detail::TweenCore& t) { t.Kill(complete); });
    if (!_updating) Prune();
    return n;
}

// Tweens killed by completing stay in the list, inactive, until the next Prune.
int TweenManager::Complete(const Object* target) {
    if (!target) return 0;
    return ForTarget(_tweens, target, [&](detail::TweenCore& t) { t.Complete(); });
}

bool TweenManager::IsTweening(const Object* target) const {
    auto has = [&](const auto& list) {
        return std::any_of(list.begin(), list.end(), [&](const auto& t) {
            return t->active && !t->sequenced && t->target == target && t->playing;
        });
    };
    return target && (has(_tweens) || has(_added));
}

int TweenManager::ActiveCount() const {
    auto count = [](const auto& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(),
                                              [](const auto& t) { return t->active && !t->sequenced; }));
    };
    return count(_tweens) + count(_added);
}

}  // namespace engine

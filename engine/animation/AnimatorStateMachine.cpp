// The animator's state machines: parameters, playing and cross-fading states on request, the state
// behaviours' calls, and each layer's step through its transitions.
#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// ---------------------------------------------------------------- parameters

Animator::Parameter* Animator::FindParameter(int hash, bool warn, const char* what) {
    // Set before the first update (an animator switched off as soon as it woke): built now, so the
    // value is kept for when it runs.
    if (_built != _controller.Get()) Build();
    // The first parameter with the hash wins. The pointer leads into _parameters, so use it at
    // once and do not keep it.
    for (auto& p : _parameters)
        if (p.hash == hash) return &p;
    if (warn) Log::Warning("Animator on {0}: parameter for {1} does not exist", Name(), what);
    return nullptr;
}
// Being const, this look-up cannot build the controller first as the other one does. It sees only
// the parameters already built, and the getters turn its null into false or 0.
const Animator::Parameter* Animator::FindParameter(int hash) const {
    for (const auto& p : _parameters)
        if (p.hash == hash) return &p;
    return nullptr;
}

namespace {
void MissingParameter(const std::string& owner, const std::string& name) {
    Log::Warning("Animator on {0}: parameter \"{1}\" does not exist", owner, name);
}
}  // namespace

void Animator::SetBool(const std::string& name, bool value) {
    // Asks for no warning from the look-up, because a hash cannot be turned back into text and the
    // name is still known here.
    if (auto* p = FindParameter(StringToHash(name), false, ""))
        p->b = value;
    else
        MissingParameter(Name(), name);
}
void Animator::SetBool(int hash, bool value) {
    if (auto* p = FindParameter(hash, true, "SetBool")) p->b = value;
}
bool Animator::GetBool(const std::string& name) const {
    return GetBool(StringToHash(name));
}
bool Animator::GetBool(int hash) const {
    const Parameter* p = FindParameter(hash);
    return p && p->b;
}
void Animator::SetInteger(const std::string& name, int value) {
    // Writes the integer slot whatever the parameter's type. TransitionReady reads that slot for
    // numeric comparisons unless the type is Float, so the setter has to match the declared type.
    if (auto* p = FindParameter(StringToHash(name), false, ""))
        p->i = value;
    else
        MissingParameter(Name(), name);
}
int Animator::GetInteger(const std::string& name) const {
    const Parameter* p = FindParameter(StringToHash(name));
    return p ? p->i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (auto* p = FindParameter(StringToHash(name), false, ""))
        p->f = value;
    else
        MissingParameter(Name(), name);
}
float Animator::GetFloat(const std::string& name) const {
    const Parameter* p = FindParameter(StringToHash(name));
    return p ? p->f : 0;
}
void Animator::SetTrigger(const std::string& name) {
    // A trigger is a bool that stays set until a transition testing it starts or ResetTrigger
    // clears it. Setting it twice before then still fires one transition.
    if (auto* p = FindParameter(StringToHash(name), false, ""))
        p->b = true;
    else
        MissingParameter(Name(), name);
}
void Animator::SetTrigger(int hash) {
    if (auto* p = FindParameter(hash, true, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    ResetTrigger(StringToHash(name));
}
void Animator::ResetTrigger(int hash) {
    // Clearing a parameter that does not exist is passed over without a warning.
    if (auto* p = FindParameter(hash, false, "")) p->b = false;
}
bool Animator::HasParameter(const std::string& name) const {
    return FindParameter(StringToHash(name)) != nullptr;
}

// ---------------------------------------------------------------- states

int Animator::ResolveState(int& layer, const std::string& state) const {
    // The layer is both input and output: a negative value searches all layers in order and is
    // replaced by the one that matched. An index beyond the last layer matches nothing and gives
    // -1.
    if (!_built) return -1;
    for (size_t li = 0; li < _built->layers.size(); ++li) {
        if (layer >= 0 && static_cast<int>(li) != layer) continue;
        const AnimatorLayer& l = _built->layers[li];
        std::string shortName = state;
        // Strips a leading layer name: in layer "Base Layer", "Base Layer.Hide" becomes "Hide".
        // The length test demands at least one character after the dot and keeps the index within
        // the string.
        if (state.size() > l.name.size() + 1 && state.compare(0, l.name.size(), l.name) == 0 &&
            state[l.name.size()] == '.')
            shortName = state.substr(l.name.size() + 1);
        const int s = l.StateIndex(shortName);
        if (s >= 0) {
            layer = static_cast<int>(li);
            return s;
        }
    }
    return -1;
}

int Animator::ResolveState(int& layer, int hash) const {
    if (!_built) return -1;
    for (size_t li = 0; li < _built->layers.size(); ++li) {
        if (layer >= 0 && static_cast<int>(li) != layer) continue;
        const AnimatorLayer& l = _built->layers[li];
        // Accepts the hash of the short name or of the full "Layer.State" path. Names are hashed
        // during the search, so the cost grows with the number of states.
        for (size_t s = 0; s < l.states.size(); ++s)
            if (StringToHash(l.states[s].name) == hash ||
                StringToHash(l.name + "." + l.states[s].name) == hash) {
                layer = static_cast<int>(li);
                return static_cast<int>(s);
            }
    }
    return -1;
}

// Only records the request; StepLayer carries it out at the layer's next step. A second request
// before then replaces the first. The indices are not checked here, so they must come from
// ResolveState.
void Animator::QueuePlay(int layer, int state, float normalizedTime, float fade) {
    LayerRuntime& r = _layers[static_cast<size_t>(layer)];
    r.hasPending = true;
    r.pending = {state, normalizedTime, fade};
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    // Playing may come before the first update, so the state machines are built now if the
    // controller has changed. ResolveState needs them.
    if (_built != _controller.Get()) Build();
    int l = layer;
    const int s = ResolveState(l, state);
    if (s < 0) {
        Log::Warning("Animator on {0}: state \"{1}\" could not be found", Name(), state);
        return;
    }
    // The time is passed on unchanged: the default of minus infinity tells StepLayer that no time
    // was asked for.
    QueuePlay(l, s, normalizedTime, 0);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    if (_built != _controller.Get()) Build();
    int l = layer;
    const int s = ResolveState(l, stateHash);
    if (s < 0) {
        Log::Warning("Animator on {0}: state with hash {1} could not be found", Name(), stateHash);
        return;
    }
    QueuePlay(l, s, normalizedTime, 0);
}

void Animator::CrossFade(const std::string& state, float seconds, int layer, float normalizedTime) {
    if (_built != _controller.Get()) Build();
    int l = layer;
    const int s = ResolveState(l, state);
    if (s < 0) {
        Log::Warning("Animator on {0}: state \"{1}\" could not be found", Name(), state);
        return;
    }
    // Negative seconds become 0, which makes this a cut like Play. As the time defaults to 0, a
    // cross-fade to the state already playing restarts it.
    QueuePlay(l, s, normalizedTime, std::max(0.0f, seconds));
}

// Length in seconds, never 0 because callers divide by it. A state without a clip, or with an
// empty one, counts as 1 second, so its normalised time equals its seconds.
float Animator::StateLength(int layer, int state) const {
    if (!_built || state < 0) return 1;
    const AnimatorState& s = _built->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    const float len = s.clip ? s.clip->Length() : 0;
    return len > 0 ? len : 1;
}

AnimatorStateInfo Animator::StateInfo(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!_built || state < 0) return info;
    const AnimatorLayer& l = _built->layers[static_cast<size_t>(layer)];
    const AnimatorState& s = l.states[static_cast<size_t>(state)];
    info.name = s.name;
    info.fullPath = l.name + "." + s.name;
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(info.fullPath);
    info.length = StateLength(layer, state);
    // Not wrapped here: 2.5 seconds into a 2 second clip gives 1.25, where the whole part counts
    // finished loops.
    info.normalizedTime = time / info.length;
    info.speed = s.speed;
    info.speedMultiplier = _speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRuntime& r = _layers[static_cast<size_t>(layer)];
    // During a cross-fade this is still the state being left; the incoming one is reported by
    // GetNextAnimatorStateInfo. A queued Play does not show until the layer steps.
    return StateInfo(layer, r.current, r.time);
}
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRuntime& r = _layers[static_cast<size_t>(layer)];
    return r.next >= 0 ? StateInfo(layer, r.next, r.nextTime) : AnimatorStateInfo{};
}
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[static_cast<size_t>(layer)].next >= 0;
}
bool Animator::HasState(int layer, int stateHash) const {
    // ResolveState writes to its layer argument, so it gets a copy.
    int l = layer;
    return ResolveState(l, stateHash) >= 0;
}

int Animator::LayerCount() const {
    return static_cast<int>(_layers.size());
}

int Animator::GetLayerIndex(const std::string& name) const {
    if (!_built) return -1;
    for (size_t i = 0; i < _built->layers.size(); ++i)
        if (_built->layers[i].name == name) return static_cast<int>(i);
    return -1;
}
std::string Animator::GetLayerName(int layer) const {
    return _built && layer >= 0 && layer < LayerCount() ? _built->layers[static_cast<size_t>(layer)].name
                                                        : "";
}
float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? _layers[static_cast<size_t>(layer)].weight : 0;
}
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount())
        _layers[static_cast<size_t>(layer)].weight = math::Clamp01(weight);
}

// ---------------------------------------------------------------- behaviours

void Animator::CallEnter(int layer, int state) {
    // Most of the work is building the state info with its strings and hashes, so states without
    // behaviours leave early.
    if (state < 0 || _layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)].empty())
        return;
    const unsigned gen = _generation;
    // A state entered by a cross-fade runs on nextTime, one entered by a cut on time. Callers must
    // therefore set next or current, and the matching clock, before calling this.
    const AnimatorStateInfo info = StateInfo(
        layer, state,
        layer < LayerCount() && _layers[layer].next == state ? _layers[layer].nextTime : _layers[layer].time);
    auto& list = _layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size() && gen == _generation; ++i)
        Runtime::Get().Guard(this, "OnStateEnter", [&] { list[i]->OnStateEnter(*this, info, layer); });
}
void Animator::CallUpdate(int layer, int state) {
    if (state < 0 || _layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)].empty())
        return;
    const unsigned gen = _generation;
    const LayerRuntime& r = _layers[static_cast<size_t>(layer)];
    const AnimatorStateInfo info = StateInfo(layer, state, state == r.next ? r.nextTime : r.time);
    auto& list = _layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size() && gen == _generation; ++i)
        Runtime::Get().Guard(this, "OnStateUpdate", [&] { list[i]->OnStateUpdate(*this, info, layer); });
}
void Animator::CallExit(int layer, int state) {
    if (state < 0 || _layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)].empty())
        return;
    const unsigned gen = _generation;
    const AnimatorStateInfo info = StateInfo(layer, state, _layers[static_cast<size_t>(layer)].time);
    auto& list = _layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)];
    for (size_t i = 0; i < list.size() && gen == _generation; ++i)
        Runtime::Get().Guard(this, "OnStateExit", [&] { list[i]->OnStateExit(*this, info, layer); });
}

// ---------------------------------------------------------------- stepping

bool Animator::TransitionReady(const AnimatorTransition& t, const LayerRuntime& l,
                               float prevNormalized) const {
    // The indices of the transition and the layer are recovered from their addresses. Both
    // arguments must be the elements stored in the controller and in _layers; a copy would give a
    // meaningless index.
    const size_t ti =
        static_cast<size_t>(&t - _built->layers[static_cast<size_t>(&l - _layers.data())].transitions.data());
    const auto& params = l.transitions[ti].parameters;
    for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
        const AnimatorCondition& c = t.conditions[ci];
        // A condition on a missing parameter never holds, so its transition cannot fire.
        if (params[ci] < 0) return false;
        const Parameter* p = &_parameters[static_cast<size_t>(params[ci])];
        // If and IfNot read the bool slot; the other modes compare this number with the threshold,
        // integers converted to float.
        const float v = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The comparison is exact, which suits integers. A computed float may miss its
                // threshold by a rounding error.
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime && !t.from.empty()) {
        // Exit time applies only to transitions with a named source. With exitTime 0.8 and a 2
        // second clip that does not loop, the state may leave from 1.6 seconds on and stays free
        // to leave afterwards.
        const float now = l.time / StateLength(static_cast<int>(&l - _layers.data()), l.current);
        const AnimatorState& s =
            _built->layers[static_cast<size_t>(&l - _layers.data())].states[static_cast<size_t>(l.current)];
        // With exitTime 0.25, a step from 1.2 to 1.3 passes the point, as the floors of 0.95 and
        // 1.05 are 0 and 1; a step from 1.3 to 1.4 does not. An exitTime of 1 or more counts total
        // loops and takes the plain comparison below.
        if (s.loop && t.exitTime < 1) {
            // A looping state may leave at that point of any loop: the point must be passed this frame.
            if (!(std::floor(now - t.exitTime) > std::floor(prevNormalized - t.exitTime))) return false;
        } else if (now < t.exitTime) {
            return false;
        }
    }
    return true;
}

// Clears only parameters of type Trigger; a bool that was tested keeps its value. Parameters are
// shared by all layers, so a consumed trigger is gone for layers stepped later.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (Parameter* p = FindParameter(StringToHash(c.parameter), false, ""))
            if (p->type == AnimatorParameterType::Trigger) p->b = false;
}

void Animator::StartTransition(int index, const AnimatorTransition& t) {
    LayerRuntime& r = _layers[static_cast<size_t>(index)];
    const int to = _built->layers[static_cast<size_t>(index)].StateIndex(t.to);
    // An unknown destination leaves before any trigger is consumed or any state changed.
    if (to < 0) return;
    ConsumeTriggers(t);
    // The offset is a fraction of the destination's length: 0.25 of a 2 second clip starts it at
    // 0.5 seconds.
    const float offsetTime = t.offset * StateLength(index, to);
    if (t.duration <= 0) {
        CallExit(index, r.current);
        r.current = to;
        r.time = offsetTime;
        r.entered = true;
        CallEnter(index, to);
    } else {
        // The old state stays current while the fade runs, and StepLayer calls its exit when the
        // fade ends. So a fade enters the new state before leaving the old one, while a cut leaves
        // first.
        r.next = to;
        r.nextTime = offsetTime;
        r.fadeElapsed = 0;
        r.fadeDuration = t.duration;
        CallEnter(index, to);
    }
}

void Animator::StepLayer(int index, float dt) {
    // A behaviour may swap the controller during a callback. The references below would then
    // belong to the replaced data, so a changed generation ends the step.
    const unsigned gen = _generation;
    LayerRuntime& r = _layers[static_cast<size_t>(index)];
    const AnimatorLayer& layer = _built->layers[static_cast<size_t>(index)];
    if (r.hasPending) {
        // The flag is cleared and the request copied before any callback, so a Play made from a
        // behaviour is kept for the next step and not lost.
        r.hasPending = false;
        const PendingPlay p = r.pending;
        // Play without a time on the state already playing changes nothing, unless a fade is
        // running: then it cancels the fade.
        const bool keep =
            std::isinf(p.normalizedTime) && p.normalizedTime < 0 && p.state == r.current && r.next < 0;
        if (p.fade > 0 && p.state != r.current) {
            if (r.next >= 0) {  // a fade already running ends where it was heading
                CallExit(index, r.current);
                r.current = r.next;
                r.time = r.nextTime;
                r.next = -1;
            }
            r.next = p.state;
            r.nextTime =
                (std::isfinite(p.normalizedTime) ? p.normalizedTime : 0) * StateLength(index, p.state);
            r.fadeElapsed = 0;
            r.fadeDuration = p.fade;
            CallEnter(index, p.state);
        } else if (!keep) {
            // A cut drops a running fade. Its incoming state was already entered, so it is owed an
            // exit.
            if (r.next >= 0) {
                CallExit(index, r.next);
                r.next = -1;
            }
            const bool sameState = p.state == r.current;
            // A Play made before the layer's first step replaces the entry state, which was never
            // entered and so gets no exit.
            if (r.entered && !sameState) CallExit(index, r.current);
            if (gen != _generation) return;
            // Restarting the playing state only moves its clock, with no exit or enter call.
            const bool wasEntered = r.entered && sameState;
            r.current = p.state;
            r.time = (std::isfinite(p.normalizedTime) ? p.normalizedTime : 0) * StateLength(index, p.state);
            r.entered = true;
            if (!wasEntered) CallEnter(index, p.state);
        }
        if (gen != _generation) return;
    }
    // Without a current state there is nothing to step.
    if (r.current < 0) return;
    // The entry state is entered on the layer's first step, before its clock moves.
    if (!r.entered) {
        r.entered = true;
        CallEnter(index, r.current);
        if (gen != _generation) return;
    }
    // Taken before the clock moves, so that TransitionReady can see whether a looping state's exit
    // point was passed.
    const float prevNormalized = r.time / StateLength(index, r.current);
    // Only the state's own speed is applied here, so any other scaling must already be in dt.
    r.time += dt * layer.states[static_cast<size_t>(r.current)].speed;
    if (r.next >= 0) {
        r.nextTime += dt * layer.states[static_cast<size_t>(r.next)].speed;
        // The fade runs on plain dt, not on state speed. A 0.25 second fade stepped by 0.1 ends on
        // the third step, and the new state keeps the time it gathered while fading in.
        r.fadeElapsed += dt;
        if (r.fadeElapsed >= r.fadeDuration) {
            CallExit(index, r.current);
            if (gen != _generation) return;
            r.current = r.next;
            r.time = r.nextTime;
            r.next = -1;
        }
    }
    // No transition is tested while a fade runs, so only Play or CrossFade can interrupt it. A
    // fade that ended just above lets the new state be tested in the same step.
    if (r.next < 0) {
        // Any-state transitions first, then the current state's own, in their listed order.
        const AnimatorTransition* fire = nullptr;
        for (size_t ti = 0; ti < layer.transitions.size() && !fire; ++ti) {
            const auto& rt = r.transitions[ti];
            // Without the test for the destination, a bool that stays true would restart the same
            // state on every step.
            if (rt.from < 0 && (layer.transitions[ti].canTransitionToSelf || rt.to != r.current) &&
                TransitionReady(layer.transitions[ti], r, prevNormalized))
                fire = &layer.transitions[ti];
        }
        for (size_t ti = 0; ti < layer.transitions.size() && !fire; ++ti)
            if (r.transitions[ti].from >= 0 && r.transitions[ti].from == r.current &&
                TransitionReady(layer.transitions[ti], r, prevNormalized))
                fire = &layer.transitions[ti];
        // At most one transition starts per layer and step. After a cut the new state also gets
        // its first update call below, though its clock does not move until the next step.
        if (fire) StartTransition(index, *fire);
        if (gen != _generation) return;
    }
    // During a fade both states are updated, the outgoing one first.
    CallUpdate(index, r.current);
    if (gen != _generation) return;
    if (r.next >= 0) CallUpdate(index, r.next);
}

}  // namespace engine

// The controller's content fields, builder helpers for code-made controllers, and the checks for mistakes
// that would only show as an animator that never moves: no layers or states, an unknown default state,
// transitions to or from unknown states, conditions on unknown parameters.
#include "engine/animation/AnimatorController.h"

#include <set>

#include "engine/content/Reflection.h"

namespace engine {

// The quoted names are the content's field names and stand apart from the members, so renaming a
// member does not change the content format, but editing a string does.
void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
    t.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}
void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
    t.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}
void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
    t.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime)
        .Field("duration", &AnimatorTransition::duration)
        .Field("offset", &AnimatorTransition::offset)
        .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}
void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
    t.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("loop", &AnimatorState::loop)
        .Field("behaviours", &AnimatorState::behaviours);
}
void AnimatorLayer::Reflect(TypeBuilder<AnimatorLayer>& t) {
    t.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("blending", &AnimatorLayer::blending)
        .Field("mask", &AnimatorLayer::mask)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions);
}
void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
    t.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
    // Mistakes that would otherwise only show as an animator that never moves.
    t.Validate([](const AnimatorController& c, std::vector<std::string>& faults) {
        // The names are collected before the layers are walked, so each condition needs just one
        // look-up. Every fault is added to the list and checking goes on, so one run reports them
        // all.
        std::set<std::string> params;
        for (const auto& p : c.parameters)
            params.insert(p.name);
        if (c.layers.empty()) faults.push_back("layers must not be empty");
        for (const auto& l : c.layers) {
            if (l.states.empty()) faults.push_back("layer \"" + l.name + "\" has no states");
            // An empty defaultState is valid and means the first state, so only a name that was
            // given is looked up.
            if (!l.defaultState.empty() && l.StateIndex(l.defaultState) < 0)
                faults.push_back("layer \"" + l.name + "\": defaultState \"" + l.defaultState +
                                 "\" is not a state");
            for (const auto& tr : l.transitions) {
                // An empty source stands for any state and is skipped. The destination has no such
                // special meaning, so an empty one is looked up like any other name.
                if (!tr.from.empty() && l.StateIndex(tr.from) < 0)
                    faults.push_back("layer \"" + l.name + "\": transition from unknown state \"" + tr.from +
                                     "\"");
                if (l.StateIndex(tr.to) < 0)
                    faults.push_back("layer \"" + l.name + "\": transition to unknown state \"" + tr.to +
                                     "\"");
                for (const auto& cond : tr.conditions)
                    if (!params.count(cond.parameter))
                        faults.push_back("layer \"" + l.name + "\": condition on unknown parameter \"" +
                                         cond.parameter + "\"");
            }
        }
    });
}

// Returns the index of the first state with exactly this name, or -1. With duplicate names the
// later states cannot be reached through it.
int AnimatorLayer::StateIndex(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// Appends without looking for an existing state of that name. The returned reference points into
// the states vector, so use it before the next AddState, which may move the elements. A null clip
// is allowed: StateLength then counts the state as one second long.
AnimatorState& AnimatorLayer::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip,
                                       bool loop) {
    AnimatorState s;
    s.name = stateName;
    s.clip = Asset<AnimationClip>(std::move(clip));
    s.loop = loop;
    states.push_back(std::move(s));
    return states.back();
}

// The names are stored as given, so a transition may be added before its states. An empty from
// makes it an any-state transition. Left at its defaults it has no conditions, no exit time and no
// fade, so it is ready at once and cuts to its destination. The reference holds only until the
// next transition is added.
AnimatorTransition& AnimatorLayer::AddTransition(const std::string& from, const std::string& to) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    transitions.push_back(std::move(t));
    return transitions.back();
}

// Returns the controller, so calls can be chained. The default value stays 0 or false unless it is
// set on the stored parameter afterwards.
AnimatorController& AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    parameters.push_back(std::move(p));
    return *this;
}

// The returned layer is used to add states and transitions. Finish with it before adding another
// layer, since growing the vector may move it.
AnimatorLayer& AnimatorController::AddLayer(const std::string& name, float weight) {
    AnimatorLayer l;
    l.name = name;
    l.weight = weight;
    layers.push_back(std::move(l));
    return layers.back();
}

}  // namespace engine

#pragma once
// An animator controller (content asset "AnimatorController"): parameters, and layers of state
// machines. A state plays a clip at a speed, looping or not; transitions leave a state (or any
// state) when all their conditions hold and, with an exit time, once the state's normalised time
// has passed it; they cross-fade over a duration in seconds. Triggers are consumed by the
// transition they fire. Layer 0 is the base; higher layers override it by their weight where their
// clips animate (limited to the paths of their mask, when one is given), or add to it.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/Asset.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorLayerBlending { Override, Additive };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    static void Reflect(TypeBuilder<AnimatorCondition>& t);
};

struct AnimatorTransition {
    /// Source state name; empty: any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state after which it may leave.
    float exitTime = 1;
    /// Cross-fade seconds (0: a cut).
    float duration = 0;
    /// Normalised time the destination starts at.
    float offset = 0;
    /// Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;
    static void Reflect(TypeBuilder<AnimatorTransition>& t);
};

struct AnimatorState {
    std::string name;
    Asset<AnimationClip> clip;
    float speed = 1;
    bool loop = false;
    /// Type names of registered state behaviours (StateMachineBehaviour::Register).
    std::vector<std::string> behaviours;
    static void Reflect(TypeBuilder<AnimatorState>& t);
};

struct AnimatorLayer {
    std::string name = "Base Layer";
    float weight = 1;
    AnimatorLayerBlending blending = AnimatorLayerBlending::Override;
    /// Object paths this layer may animate (empty: all).
    std::vector<std::string> mask;
    /// The entry state (empty: the first state).
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    static void Reflect(TypeBuilder<AnimatorLayer>& t);

    int StateIndex(const std::string& state) const;
    /// Adds a state (code-built controllers and tests).
    AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip = nullptr,
                            bool loop = false);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    static void Reflect(TypeBuilder<AnimatorController>& t);

    AnimatorController& AddParameter(const std::string& name, AnimatorParameterType type);
    AnimatorLayer& AddLayer(const std::string& name, float weight = 1);
};

}  // namespace engine

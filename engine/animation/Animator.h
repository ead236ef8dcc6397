#pragma once
// Plays an animator controller on its object: parameters drive the layers' state machines, and the
// clips of the playing states (cross-faded during transitions, layered by weight) write properties
// of the object and its children. The animation subsystem steps every enabled animator once per
// frame after the late updates, in game time (or real time with UpdateMode::UnscaledTime).
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;

enum class AnimatorUpdateMode { Normal, UnscaledTime };
/// CullUpdateTransforms: while the animated object cannot be on the main camera's screen, an animator
/// that only moves transforms keeps running its state machines but leaves the pose alone.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

class Animator final : public Component {
public:
    Animator();
    ~Animator() override;
    static void Reflect(TypeBuilder<Animator>& t);

    /// The hash animators use for state and parameter names.
    static int StringToHash(const std::string& name);

    // ---- controller ----
    const Asset<AnimatorController>& Controller() const { return _controller; }
    /// Replaces the controller (at run time too): states restart at their entry states.
    void SetController(const Asset<AnimatorController>& controller);
    void SetController(std::shared_ptr<AnimatorController> controller) {
        SetController(Asset<AnimatorController>(std::move(controller)));
    }
    /// Back to the entry states with default parameters, and the animated properties to the values
    /// they had when the animator first bound them.
    void Rebind();

    // ---- parameters (a missing name logs a warning and does nothing) ----
    void SetBool(const std::string& name, bool value);
    void SetBool(int hash, bool value);
    bool GetBool(const std::string& name) const;
    bool GetBool(int hash) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void SetTrigger(int hash);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int hash);
    bool HasParameter(const std::string& name) const;

    // ---- states ----
    /// Jumps to a state ("Hide" or "Base Layer.Hide"; layer -1 searches every layer) at a normalised
    /// time; by default a state already playing keeps its time and another starts from 0.
    void Play(const std::string& state, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    /// Cross-fades to a state over `seconds`.
    void CrossFade(const std::string& state, float seconds, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, int stateHash) const;

    // ---- layers ----
    int LayerCount() const;
    int GetLayerIndex(const std::string& name) const;
    std::string GetLayerName(int layer) const;
    float GetLayerWeight(int layer) const;
    /// Layer 0 always counts fully; higher layers blend in by their weight (clamped to [0, 1]).
    void SetLayerWeight(int layer, float weight);

    // ---- playback ----
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode m) { _updateMode = m; }
    AnimatorCullingMode CullingMode() const { return _cullingMode; }
    void SetCullingMode(AnimatorCullingMode m) { _cullingMode = m; }
    /// Whether the last update left the pose alone because the object was off the screen.
    bool Culled() const { return _culled; }
    bool KeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool v) { _keepStateOnDisable = v; }
    /// Steps the state machines by `deltaTime` and writes the pose (the subsystem calls it).
    void Update(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Parameter;
    struct LayerRuntime;
    struct Binding;
    struct TransformTarget;
    struct PendingPlay;

    void Build();
    bool StructureChanged() const;
    void ResetStates();
    void ResetParameters();
    void BindClips();
    int BindingFor(const std::string& path, const std::string& property);
    Parameter* FindParameter(int hash, bool warn, const char* what);
    const Parameter* FindParameter(int hash) const;
    int ResolveState(int& layer, const std::string& state) const;
    int ResolveState(int& layer, int hash) const;
    void QueuePlay(int layer, int state, float normalizedTime, float fade);
    void StepLayer(int index, float dt);
    bool TransitionReady(const AnimatorTransition& t, const LayerRuntime& l, float prevNormalized) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void StartTransition(int index, const AnimatorTransition& t);
    void Evaluate();
    bool OffScreen() const;
    void CallEnter(int layer, int state);
    void CallUpdate(int layer, int state);
    void CallExit(int layer, int state);
    AnimatorStateInfo StateInfo(int layer, int state, float time) const;
    float StateLength(int layer, int state) const;
    float GetValue(const Binding& b) const;
    void SetValue(Binding& b, float v);

    Asset<AnimatorController> _controller;
    float _speed = 1;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode _cullingMode = AnimatorCullingMode::AlwaysAnimate;
    bool _keepStateOnDisable = false;
    bool _transformsOnly = false;  // every binding moves a transform: the pose may be culled
    float _cullRadius = 0;         // reach of the animated transforms from the object, plus a margin
    bool _culled = false;

    std::vector<Parameter> _parameters;
    std::vector<LayerRuntime> _layers;
    std::vector<Binding> _bindings;
    std::vector<TransformTarget> _transforms;
    std::unordered_map<const AnimationClip*, std::vector<int>> _clipBindings;
    std::vector<float> _values, _layerA, _layerB, _defaults;
    std::vector<unsigned char> _has, _hasA, _hasB;
    const AnimatorController* _built = nullptr;
    bool _resetOnEnable = false;
    bool _defaultsCaptured = false;
    unsigned _readPass = 0;  // while the layers are read in Evaluate: this pass's number, else 0
    unsigned _readPasses = 0;
    unsigned _generation = 0;  // bumped by controller changes, so a callback that swaps it ends the step
};

}  // namespace engine

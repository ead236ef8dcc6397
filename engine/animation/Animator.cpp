// The animator component: building its controller's layers and bindings, its frame (the layers'
// steps, then the pose sampled from the playing clips, blended by layer and written), and leaving
// off-screen poses alone.
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorParts.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"

namespace engine {

namespace {
// Meshes reach past the joints they hang from; a pose just off the screen keeps playing.
constexpr float kCullMargin = 1.0f;
}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Field("controller", &Animator::_controller)
        .Field("speed", &Animator::_speed)
        .Field("updateMode", &Animator::_updateMode)
        .Field("cullingMode", &Animator::_cullingMode)
        .Field("keepStateOnDisable", &Animator::_keepStateOnDisable);
}

// Works on bytes in unsigned arithmetic, where overflow wraps by definition. The cast to int means
// a hash can be negative, so the sign must not be used as an error mark.
int Animator::StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    // OnDisable only raises the flag; the reset itself happens here. Parameter values stored while
    // the animator was off are therefore replaced by the defaults.
    if (_resetOnEnable) {
        _resetOnEnable = false;
        ResetParameters();
        ResetStates();
    }
    AnimationSystem::Get().Add(this);
}

// Find is used instead of Get because Get would install a missing subsystem; with no runtime, the
// removal is simply skipped.
void Animator::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
    // As engines do by default: a re-enabled animator starts over from its entry states.
    if (!_keepStateOnDisable && _built) _resetOnEnable = true;
}

void Animator::SetController(const Asset<AnimatorController>& controller) {
    _controller = controller;
    _built = nullptr;
    // Tells an Update already in progress that its layers were replaced, so it returns instead of
    // carrying on with the new ones.
    ++_generation;
    Build();
}

// Turns the controller asset into this animator's own tables. Parameters, layers, behaviours and
// transitions keep the asset's order, because later code pairs the two sides by index. With no
// controller, the tables stay empty and _built is null.
void Animator::Build() {
    const AnimatorController* c = _controller.Get();
    _built = c;
    _parameters.clear();
    _layers.clear();
    _bindings.clear();
    _transforms.clear();
    _clipBindings.clear();
    _defaultsCaptured = false;
    if (!c) return;
    for (const auto& p : c->parameters) {
        Parameter rp;
        rp.name = p.name;
        rp.hash = StringToHash(p.name);
        rp.type = p.type;
        _parameters.push_back(rp);
    }
    ResetParameters();
    _layers.resize(c->layers.size());
    for (size_t i = 0; i < c->layers.size(); ++i) {
        const AnimatorLayer& l = c->layers[i];
        LayerRuntime& r = _layers[i];
        r.weight = math::Clamp01(l.weight);
        r.behaviours.resize(l.states.size());
        // Resolves state and parameter names to indices once, so stepping need not compare
        // strings. An empty source state is stored as -1.
        for (const AnimatorTransition& t : l.transitions) {
            LayerRuntime::Resolved rt;
            rt.from = t.from.empty() ? -1 : l.StateIndex(t.from);
            rt.to = l.StateIndex(t.to);
            for (const AnimatorCondition& c : t.conditions) {
                // One entry is pushed per condition, keeping the list parallel to the transition's
                // conditions. An unknown name stays -1, and if names repeat the last match wins.
                int found = -1;
                for (size_t p = 0; p < _parameters.size(); ++p)
                    if (_parameters[p].name == c.parameter) found = static_cast<int>(p);
                rt.parameters.push_back(found);
            }
            r.transitions.push_back(std::move(rt));
        }
        for (size_t s = 0; s < l.states.size(); ++s)
            for (const std::string& type : l.states[s].behaviours) {
                // An unregistered type is logged and left out; the rest of the state still builds.
                auto b = StateMachineBehaviour::Create(type);
                if (b)
                    r.behaviours[s].push_back(std::move(b));
                else
                    Log::Warning("Animator on {0}: state behaviour type \"{1}\" is not registered", Name(),
                                 type);
            }
    }
    ResetStates();
    BindClips();
    // What culling needs: whether only transforms are animated, and how far they reach.
    _transformsOnly = !_bindings.empty() && std::all_of(_bindings.begin(), _bindings.end(),
                                                        [](const Binding& b) { return b.transform >= 0; });
    // The reach is measured once, in the pose the object has during the build. If the farthest
    // animated transform is 2 units away, the radius becomes 3 with the margin.
    _cullRadius = 0;
    const Vector3 origin = transform()->Position();
    for (const TransformTarget& t : _transforms)
        if (const Transform* tr = t.transform.Get())
            _cullRadius = std::max(_cullRadius, glm::distance(origin, tr->Position()));
    _cullRadius += kCullMargin;
}

void Animator::ResetParameters() {
    if (!_built) return;
    // Both sizes are tested because the asset's parameter list may have changed length since the
    // build, and StructureChanged does not look at parameters.
    for (size_t i = 0; i < _parameters.size() && i < _built->parameters.size(); ++i) {
        const AnimatorParameter& p = _built->parameters[i];
        _parameters[i].f = p.defaultFloat;
        _parameters[i].i = p.defaultInt;
        _parameters[i].b = p.defaultBool;
    }
}

void Animator::ResetStates() {
    if (!_built) return;
    for (size_t i = 0; i < _layers.size(); ++i) {
        const AnimatorLayer& l = _built->layers[i];
        LayerRuntime& r = _layers[i];
        // An empty name picks state 0, and so does a name that resolves out of range. A layer
        // without states gets -1, which Evaluate skips.
        int def = l.defaultState.empty() ? 0 : l.StateIndex(l.defaultState);
        if (def < 0 || def >= static_cast<int>(l.states.size())) def = l.states.empty() ? -1 : 0;
        r.current = def;
        r.time = 0;
        r.next = -1;
        r.fadeElapsed = r.fadeDuration = 0;
        r.entered = false;
        r.hasPending = false;
    }
}

void Animator::Rebind() {
    // Properties back to their bound values, then everything is bound again (the controller may
    // have been edited since) and the state machines start over.
    if (_built && _built == _controller.Get() && _defaultsCaptured) {
        // _defaults runs parallel to _bindings. The dirty flags used below need no clearing, since
        // Build empties _transforms right after.
        for (size_t i = 0; i < _bindings.size(); ++i)
            SetValue(_bindings[i], _defaults[i]);
        for (auto& t : _transforms)
            if (Transform* tr = t.transform.Get()) {
                if (t.dirtyPos) tr->SetLocalPosition(t.pos);
                if (t.dirtyRot) tr->SetLocalRotation(math::Euler(t.euler));
                if (t.dirtyScale) tr->SetLocalScale(t.scale);
            }
    }
    ++_generation;
    Build();
}

// Compares counts only: layers, then states and transitions in each. An edit that keeps the
// counts, such as a transition pointed at another state, takes effect at the next Build.
bool Animator::StructureChanged() const {
    if (!_built || _built->layers.size() != _layers.size()) return _built != nullptr;
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_built->layers[i].states.size() != _layers[i].behaviours.size() ||
            _built->layers[i].transitions.size() != _layers[i].transitions.size())
            return true;
    return false;
}

void Animator::Update(float deltaTime) {
    // Must come before the layers are stepped, because the asset's layers and the runtime ones are
    // indexed side by side from here on.
    if (_built != _controller.Get() || StructureChanged()) Build();
    if (!_built || !gameObject()) return;
    const unsigned gen = _generation;
    const float dt = deltaTime * _speed;
    for (int i = 0; i < LayerCount(); ++i) {
        StepLayer(i, dt);
        // A step may end with the controller swapped or this animator destroyed; in either case
        // neither the remaining layers nor the pose may be touched.
        if (gen != _generation || !IsAlive(this)) return;
    }
    // Decided after the layers have stepped, so state time and transitions advance off screen too
    // and the pose is right when the object comes back into view.
    _culled = _cullingMode == AnimatorCullingMode::CullUpdateTransforms && _transformsOnly && OffScreen();
    if (!_culled) Evaluate();
}

bool Animator::OffScreen() const {
    const Camera* camera = Camera::Main();
    // Without a main camera nothing counts as off screen, so the pose is still written.
    if (!camera) return false;
    // A box around the object as far as its animated parts reach, against the camera's view.
    const Matrix4 clip = camera->ViewProjectionMatrix() * glm::translate(Matrix4(1), transform()->Position());
    return culling::OutsideClipVolume(clip, Vector3(-_cullRadius), Vector3(_cullRadius));
}

// Gathers all layers into _values first and writes afterwards, so a layer blends over the result
// of those below it, not over a half-written object.
void Animator::Evaluate() {
    const size_t n = _bindings.size();
    if (n == 0) return;
    std::fill(_has.begin(), _has.end(), 0);
    // Nothing is written while the layers are read, so each transform's angles are read once.
    _readPass = ++_readPasses != 0 ? _readPasses : ++_readPasses;
    for (int li = 0; li < LayerCount(); ++li) {
        const LayerRuntime& r = _layers[static_cast<size_t>(li)];
        const AnimatorLayer& layer = _built->layers[static_cast<size_t>(li)];
        // The first layer applies at full strength whatever its stored weight, and the line for
        // additive below never treats it as additive.
        const float w = li == 0 ? 1.0f : r.weight;
        if (w <= 0 || r.current < 0) continue;
        std::fill(_hasA.begin(), _hasA.end(), 0);
        std::fill(_hasB.begin(), _hasB.end(), 0);
        const bool additive = li > 0 && layer.blending == AnimatorLayerBlending::Additive;
        auto sample = [&](int state, float time, std::vector<float>& vals, std::vector<unsigned char>& has) {
            const AnimatorState& s = layer.states[static_cast<size_t>(state)];
            const AnimationClip* clip = s.clip.Get();
            if (!clip) return;
            // For a clip of length 2, time 5 samples at 1 when looping and holds at 2 when not.
            // Negative time samples at 0 in both cases.
            const float len = clip->Length();
            float t = time;
            if (len <= 0)
                t = 0;
            else if (s.loop)
                t = std::fmod(std::max(0.0f, time), len);
            else
                t = std::clamp(time, 0.0f, len);
            // The map made at binding serves only while the state still has the clip it was bound
            // with. Otherwise the lookup is by clip, and one without an entry yields an empty map,
            // so nothing is sampled.
            const std::vector<int>& map = static_cast<size_t>(state) < r.boundClip.size() &&
                                                  r.boundClip[static_cast<size_t>(state)] == clip
                                              ? *r.boundMap[static_cast<size_t>(state)]
                                              : _clipBindings[clip];
            for (size_t k = 0; k < clip->curves.size() && k < map.size(); ++k) {
                const int b = map[k];
                // Skips curves that have no binding and properties this layer may not drive.
                if (b < 0 || !_bindings[static_cast<size_t>(b)].allowedByLayer[static_cast<size_t>(li)])
                    continue;
                float v = clip->curves[k].Evaluate(t);
                // Additive layers contribute the change since the clip's start: a curve at 5 at
                // time 0 and 7 now gives 2.
                if (additive) v -= clip->curves[k].Evaluate(0);
                vals[static_cast<size_t>(b)] = v;
                has[static_cast<size_t>(b)] = 1;
            }
        };
        sample(r.current, r.time, _layerA, _hasA);
        const float f =
            r.next >= 0 && r.fadeDuration > 0 ? std::clamp(r.fadeElapsed / r.fadeDuration, 0.0f, 1.0f) : 0;
        if (r.next >= 0) sample(r.next, r.nextTime, _layerB, _hasB);
        for (size_t b = 0; b < n; ++b) {
            if (!_hasA[b] && !_hasB[b]) continue;
            // Starts from what lower layers produced, or from the property's present value if none
            // touched it.
            const float base = _has[b] ? _values[b] : GetValue(_bindings[b]);
            // Stands in for the side of a fade that has no curve for this property, so the
            // property fades to or from what lies beneath.
            const float neutral = additive ? 0.0f : base;
            const float a = _hasA[b] ? _layerA[b] : neutral;
            const float c = _hasB[b] ? _layerB[b] : neutral;
            const float lv = r.next >= 0 ? a + (c - a) * f : a;
            // Override with base 10, fade result 25 and weight 0.4 gives 10 + 15 * 0.4 = 16.
            // Additive with base 10, offset 2 and weight 0.5 gives 11.
            _values[b] = additive ? base + lv * w : base + (lv - base) * w;
            _has[b] = 1;
        }
    }
    // Ends the read pass before any write. 0 is never a pass number, since the counter skips it on
    // wrapping.
    _readPass = 0;
    for (size_t b = 0; b < n; ++b)
        if (_has[b]) SetValue(_bindings[b], _values[b]);
    // Each transform is written at most once per property, however many curves drive its axes, and
    // a value it already has is not set again.
    for (auto& t : _transforms) {
        Transform* tr = t.transform.Get();
        if (!tr) continue;
        if (t.dirtyPos && tr->LocalPosition() != t.pos) tr->SetLocalPosition(t.pos);
        if (t.dirtyRot) {
            t.lastRotation = math::Euler(t.euler);
            if (tr->LocalRotation() != t.lastRotation) tr->SetLocalRotation(t.lastRotation);
            // Read back after the write so that it holds exactly the rotation the transform
            // reports.
            t.lastRotation = tr->LocalRotation();
        }
        if (t.dirtyScale && tr->LocalScale() != t.scale) tr->SetLocalScale(t.scale);
        t.dirtyPos = t.dirtyRot = t.dirtyScale = false;
    }
}

}  // namespace engine

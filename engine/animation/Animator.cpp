#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/content/Reflection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Culling.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class AnimProp {
    PosX,
    PosY,
    PosZ,
    RotX,
    RotY,
    RotZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    AnchorX,
    AnchorY,
    SizeX,
    SizeY,
    Alpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    Fill,
    Active,
};

struct Animator::Parameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float f = 0;
    int i = 0;
    bool b = false;
};

struct Animator::PendingPlay {
    int state = -1;
    float normalizedTime = 0;
    float fade = 0;
};

struct Animator::LayerRuntime {
    float weight = 1;
    int current = -1;
    float time = 0;  // seconds into the current state's clip (state speed applied)
    int next = -1;
    float nextTime = 0;
    float fadeElapsed = 0;
    float fadeDuration = 0;
    bool entered = false;
    bool hasPending = false;
    PendingPlay pending;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    struct Resolved {
        int from = -1;  // -1: any state
        int to = -1;
        std::vector<int> parameters;  // per condition; -1: missing
    };
    std::vector<Resolved> transitions;  // the layer's transitions, names resolved once
    // Per state: the clip it had when bound and that clip's binding slots, so sampling needs no
    // map look-up while the state keeps its clip.
    std::vector<const AnimationClip*> boundClip;
    std::vector<const std::vector<int>*> boundMap;
};

namespace {
// Meshes reach past the joints they hang from; a pose just off the screen keeps playing.
constexpr float kCullMargin = 1.0f;
}  // namespace

struct Animator::TransformTarget {
    Ref<Transform> transform;
    Vector3 pos{0}, euler{0}, scale{1};
    Quaternion lastRotation{1, 0, 0, 0};
    // Euler angles as read during one evaluation: its three angle bindings convert once.
    mutable Vector3 readEuler{0};
    mutable unsigned readPass = 0;
    bool eulerKnown = false;
    bool dirtyPos = false, dirtyRot = false, dirtyScale = false;
};

struct Animator::Binding {
    std::string path;
    AnimProp prop = AnimProp::PosX;
    Ref<GameObject> object;
    int transform = -1;  // TransformTarget slot for transform properties
    Ref<RectTransform> rect;
    Ref<CanvasGroup> group;
    Ref<Graphic> graphic;
    Ref<Image> image;
    std::vector<unsigned char> allowedByLayer;  // bone masks
};

namespace {
bool ParseProperty(const std::string& p, AnimProp& out) {
    static const std::pair<const char*, AnimProp> table[] = {
        {"localPosition.x", AnimProp::PosX},
        {"localPosition.y", AnimProp::PosY},
        {"localPosition.z", AnimProp::PosZ},
        {"localEulerAngles.x", AnimProp::RotX},
        {"localEulerAngles.y", AnimProp::RotY},
        {"localEulerAngles.z", AnimProp::RotZ},
        {"localScale.x", AnimProp::ScaleX},
        {"localScale.y", AnimProp::ScaleY},
        {"localScale.z", AnimProp::ScaleZ},
        {"anchoredPosition.x", AnimProp::AnchorX},
        {"anchoredPosition.y", AnimProp::AnchorY},
        {"sizeDelta.x", AnimProp::SizeX},
        {"sizeDelta.y", AnimProp::SizeY},
        {"alpha", AnimProp::Alpha},
        {"color.r", AnimProp::ColorR},
        {"color.g", AnimProp::ColorG},
        {"color.b", AnimProp::ColorB},
        {"color.a", AnimProp::ColorA},
        {"fillAmount", AnimProp::Fill},
        {"active", AnimProp::Active},
    };
    for (const auto& [name, prop] : table)
        if (p == name) {
            out = prop;
            return true;
        }
    return false;
}
bool IsTransformProp(AnimProp p) {
    return p <= AnimProp::ScaleZ;
}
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
    if (_resetOnEnable) {
        _resetOnEnable = false;
        ResetParameters();
        ResetStates();
    }
    AnimationSystem::Get().Add(this);
}

void Animator::OnDisable() {
    if (auto* s = AnimationSystem::Find()) s->Remove(this);
    // As engines do by default: a re-enabled animator starts over from its entry states.
    if (!_keepStateOnDisable && _built) _resetOnEnable = true;
}

void Animator::SetController(const Asset<AnimatorController>& controller) {
    _controller = controller;
    _built = nullptr;
    ++_generation;
    Build();
}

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
        for (const AnimatorTransition& t : l.transitions) {
            LayerRuntime::Resolved rt;
            rt.from = t.from.empty() ? -1 : l.StateIndex(t.from);
            rt.to = l.StateIndex(t.to);
            for (const AnimatorCondition& c : t.conditions) {
                int found = -1;
                for (size_t p = 0; p < _parameters.size(); ++p)
                    if (_parameters[p].name == c.parameter) found = static_cast<int>(p);
                rt.parameters.push_back(found);
            }
            r.transitions.push_back(std::move(rt));
        }
        for (size_t s = 0; s < l.states.size(); ++s)
            for (const std::string& type : l.states[s].behaviours) {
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
    _cullRadius = 0;
    const Vector3 origin = transform()->Position();
    for (const TransformTarget& t : _transforms)
        if (const Transform* tr = t.transform.Get())
            _cullRadius = std::max(_cullRadius, glm::distance(origin, tr->Position()));
    _cullRadius += kCullMargin;
}

void Animator::ResetParameters() {
    if (!_built) return;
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

bool Animator::StructureChanged() const {
    if (!_built || _built->layers.size() != _layers.size()) return _built != nullptr;
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_built->layers[i].states.size() != _layers[i].behaviours.size() ||
            _built->layers[i].transitions.size() != _layers[i].transitions.size())
            return true;
    return false;
}

// ---------------------------------------------------------------- bindings

int Animator::BindingFor(const std::string& path, const std::string& property) {
    AnimProp prop;
    if (!ParseProperty(property, prop)) {
        Log::Warning("Animator on {0}: clip property \"{1}\" is not animatable", Name(), property);
        return -1;
    }
    for (size_t i = 0; i < _bindings.size(); ++i)
        if (_bindings[i].path == path && _bindings[i].prop == prop) return static_cast<int>(i);
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    if (!t) return -1;  // a missing child animates nothing, as in the editor's "missing" curves
    Binding b;
    b.path = path;
    b.prop = prop;
    b.object = t->gameObject();
    if (IsTransformProp(prop)) {
        for (size_t i = 0; i < _transforms.size(); ++i)
            if (_transforms[i].transform.Get() == t) b.transform = static_cast<int>(i);
        if (b.transform < 0) {
            TransformTarget tt;
            tt.transform = t;
            b.transform = static_cast<int>(_transforms.size());
            _transforms.push_back(tt);
        }
    }
    b.rect = t->gameObject()->GetComponent<RectTransform>();
    b.group = t->gameObject()->GetComponent<CanvasGroup>();
    b.graphic = t->gameObject()->GetComponent<Graphic>();
    b.image = t->gameObject()->GetComponent<Image>();
    if (_built) {
        for (const AnimatorLayer& l : _built->layers)
            b.allowedByLayer.push_back(l.mask.empty() ||
                                       std::find(l.mask.begin(), l.mask.end(), path) != l.mask.end());
    }
    _bindings.push_back(std::move(b));
    return static_cast<int>(_bindings.size() - 1);
}

void Animator::BindClips() {
    if (!_built || !gameObject()) return;
    for (const AnimatorLayer& l : _built->layers)
        for (const AnimatorState& s : l.states) {
            const AnimationClip* clip = s.clip.Get();
            if (!clip || _clipBindings.count(clip)) continue;
            std::vector<int> map;
            for (const ClipCurve& c : clip->curves)
                map.push_back(BindingFor(c.path, c.property));
            _clipBindings[clip] = std::move(map);
        }
    for (size_t li = 0; li < _layers.size() && li < _built->layers.size(); ++li) {
        LayerRuntime& r = _layers[li];
        const AnimatorLayer& l = _built->layers[li];
        r.boundClip.assign(l.states.size(), nullptr);
        r.boundMap.assign(l.states.size(), nullptr);
        for (size_t si = 0; si < l.states.size(); ++si)
            if (const AnimationClip* clip = l.states[si].clip.Get()) {
                auto it = _clipBindings.find(clip);
                if (it == _clipBindings.end()) continue;
                r.boundClip[si] = clip;
                r.boundMap[si] = &it->second;  // map nodes stay put until the next Build
            }
    }
    const size_t n = _bindings.size();
    _values.assign(n, 0);
    _layerA.assign(n, 0);
    _layerB.assign(n, 0);
    _has.assign(n, 0);
    _hasA.assign(n, 0);
    _hasB.assign(n, 0);
    _defaults.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        _defaults[i] = GetValue(_bindings[i]);
    _defaultsCaptured = true;
}

float Animator::GetValue(const Binding& b) const {
    if (b.transform >= 0) {
        const TransformTarget& tt = _transforms[static_cast<size_t>(b.transform)];
        Transform* t = tt.transform.Get();
        if (!t) return 0;
        switch (b.prop) {
            case AnimProp::PosX:
                return t->LocalPosition().x;
            case AnimProp::PosY:
                return t->LocalPosition().y;
            case AnimProp::PosZ:
                return t->LocalPosition().z;
            case AnimProp::ScaleX:
                return t->LocalScale().x;
            case AnimProp::ScaleY:
                return t->LocalScale().y;
            case AnimProp::ScaleZ:
                return t->LocalScale().z;
            default: {
                // Euler angles read back from what was written when nobody else turned it since.
                Vector3 e;
                if (_readPass != 0 && tt.readPass == _readPass) {
                    e = tt.readEuler;
                } else {
                    e = tt.eulerKnown && t->LocalRotation() == tt.lastRotation ? tt.euler
                                                                               : t->LocalEulerAngles();
                    if (_readPass != 0) {
                        tt.readEuler = e;
                        tt.readPass = _readPass;
                    }
                }
                for (int k = 0; k < 3; ++k)
                    if (e[k] > 180) e[k] -= 360;
                return b.prop == AnimProp::RotX ? e.x : (b.prop == AnimProp::RotY ? e.y : e.z);
            }
        }
    }
    switch (b.prop) {
        case AnimProp::AnchorX:
            return b.rect ? b.rect->AnchoredPosition().x : 0;
        case AnimProp::AnchorY:
            return b.rect ? b.rect->AnchoredPosition().y : 0;
        case AnimProp::SizeX:
            return b.rect ? b.rect->SizeDelta().x : 0;
        case AnimProp::SizeY:
            return b.rect ? b.rect->SizeDelta().y : 0;
        case AnimProp::Alpha:
            if (b.group) return b.group->Alpha();
            return b.graphic ? b.graphic->GetColor().a : 1;
        case AnimProp::ColorR:
            return b.graphic ? b.graphic->GetColor().r : 0;
        case AnimProp::ColorG:
            return b.graphic ? b.graphic->GetColor().g : 0;
        case AnimProp::ColorB:
            return b.graphic ? b.graphic->GetColor().b : 0;
        case AnimProp::ColorA:
            return b.graphic ? b.graphic->GetColor().a : 0;
        case AnimProp::Fill:
            return b.image ? b.image->FillAmount() : 0;
        case AnimProp::Active:
            return b.object && b.object->ActiveSelf() ? 1.0f : 0.0f;
        default:
            return 0;
    }
}

void Animator::SetValue(Binding& b, float v) {
    if (b.transform >= 0) {
        TransformTarget& tt = _transforms[static_cast<size_t>(b.transform)];
        Transform* t = tt.transform.Get();
        if (!t) return;
        const int k = static_cast<int>(b.prop) % 3;
        if (b.prop <= AnimProp::PosZ) {
            if (!tt.dirtyPos) tt.pos = t->LocalPosition();
            tt.pos[k] = v;
            tt.dirtyPos = true;
        } else if (b.prop <= AnimProp::RotZ) {
            if (!tt.dirtyRot) {
                tt.euler =
                    tt.eulerKnown && t->LocalRotation() == tt.lastRotation ? tt.euler : t->LocalEulerAngles();
                tt.eulerKnown = true;
            }
            tt.euler[k] = v;
            tt.dirtyRot = true;
        } else {
            if (!tt.dirtyScale) tt.scale = t->LocalScale();
            tt.scale[k] = v;
            tt.dirtyScale = true;
        }
        return;
    }
    auto setColor = [&](int channel) {
        if (!b.graphic) return;
        Color c = b.graphic->GetColor();
        (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = v;
        b.graphic->SetColor(c);
    };
    switch (b.prop) {
        case AnimProp::AnchorX:
            if (b.rect) b.rect->SetAnchoredPosition({v, b.rect->AnchoredPosition().y});
            break;
        case AnimProp::AnchorY:
            if (b.rect) b.rect->SetAnchoredPosition({b.rect->AnchoredPosition().x, v});
            break;
        case AnimProp::SizeX:
            if (b.rect) b.rect->SetSizeDelta({v, b.rect->SizeDelta().y});
            break;
        case AnimProp::SizeY:
            if (b.rect) b.rect->SetSizeDelta({b.rect->SizeDelta().x, v});
            break;
        case AnimProp::Alpha:
            if (b.group)
                b.group->SetAlpha(v);
            else
                setColor(3);
            break;
        case AnimProp::ColorR:
            setColor(0);
            break;
        case AnimProp::ColorG:
            setColor(1);
            break;
        case AnimProp::ColorB:
            setColor(2);
            break;
        case AnimProp::ColorA:
            setColor(3);
            break;
        case AnimProp::Fill:
            if (b.image) b.image->SetFillAmount(v);
            break;
        case AnimProp::Active:
            if (GameObject* go = b.object.Get(); go && go != gameObject() && go->ActiveSelf() != (v > 0.5f))
                go->SetActive(v > 0.5f);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- parameters

Animator::Parameter* Animator::FindParameter(int hash, bool warn, const char* what) {
    // Set before the first update (an animator switched off as soon as it woke): built now, so the
    // value is kept for when it runs.
    if (_built != _controller.Get()) Build();
    for (auto& p : _parameters)
        if (p.hash == hash) return &p;
    if (warn) Log::Warning("Animator on {0}: parameter for {1} does not exist", Name(), what);
    return nullptr;
}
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
    if (auto* p = FindParameter(hash, false, "")) p->b = false;
}
bool Animator::HasParameter(const std::string& name) const {
    return FindParameter(StringToHash(name)) != nullptr;
}

// ---------------------------------------------------------------- states

int Animator::ResolveState(int& layer, const std::string& state) const {
    if (!_built) return -1;
    for (size_t li = 0; li < _built->layers.size(); ++li) {
        if (layer >= 0 && static_cast<int>(li) != layer) continue;
        const AnimatorLayer& l = _built->layers[li];
        std::string shortName = state;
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
        for (size_t s = 0; s < l.states.size(); ++s)
            if (StringToHash(l.states[s].name) == hash ||
                StringToHash(l.name + "." + l.states[s].name) == hash) {
                layer = static_cast<int>(li);
                return static_cast<int>(s);
            }
    }
    return -1;
}

void Animator::QueuePlay(int layer, int state, float normalizedTime, float fade) {
    LayerRuntime& r = _layers[static_cast<size_t>(layer)];
    r.hasPending = true;
    r.pending = {state, normalizedTime, fade};
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (_built != _controller.Get()) Build();
    int l = layer;
    const int s = ResolveState(l, state);
    if (s < 0) {
        Log::Warning("Animator on {0}: state \"{1}\" could not be found", Name(), state);
        return;
    }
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
    QueuePlay(l, s, normalizedTime, std::max(0.0f, seconds));
}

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
    info.normalizedTime = time / info.length;
    info.speed = s.speed;
    info.speedMultiplier = _speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRuntime& r = _layers[static_cast<size_t>(layer)];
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
    if (state < 0 || _layers[static_cast<size_t>(layer)].behaviours[static_cast<size_t>(state)].empty())
        return;
    const unsigned gen = _generation;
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
    const size_t ti =
        static_cast<size_t>(&t - _built->layers[static_cast<size_t>(&l - _layers.data())].transitions.data());
    const auto& params = l.transitions[ti].parameters;
    for (size_t ci = 0; ci < t.conditions.size(); ++ci) {
        const AnimatorCondition& c = t.conditions[ci];
        if (params[ci] < 0) return false;
        const Parameter* p = &_parameters[static_cast<size_t>(params[ci])];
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
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    if (t.hasExitTime && !t.from.empty()) {
        const float now = l.time / StateLength(static_cast<int>(&l - _layers.data()), l.current);
        const AnimatorState& s =
            _built->layers[static_cast<size_t>(&l - _layers.data())].states[static_cast<size_t>(l.current)];
        if (s.loop && t.exitTime < 1) {
            // A looping state may leave at that point of any loop: the point must be passed this frame.
            if (!(std::floor(now - t.exitTime) > std::floor(prevNormalized - t.exitTime))) return false;
        } else if (now < t.exitTime) {
            return false;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (Parameter* p = FindParameter(StringToHash(c.parameter), false, ""))
            if (p->type == AnimatorParameterType::Trigger) p->b = false;
}

void Animator::StartTransition(int index, const AnimatorTransition& t) {
    LayerRuntime& r = _layers[static_cast<size_t>(index)];
    const int to = _built->layers[static_cast<size_t>(index)].StateIndex(t.to);
    if (to < 0) return;
    ConsumeTriggers(t);
    const float offsetTime = t.offset * StateLength(index, to);
    if (t.duration <= 0) {
        CallExit(index, r.current);
        r.current = to;
        r.time = offsetTime;
        r.entered = true;
        CallEnter(index, to);
    } else {
        r.next = to;
        r.nextTime = offsetTime;
        r.fadeElapsed = 0;
        r.fadeDuration = t.duration;
        CallEnter(index, to);
    }
}

void Animator::StepLayer(int index, float dt) {
    const unsigned gen = _generation;
    LayerRuntime& r = _layers[static_cast<size_t>(index)];
    const AnimatorLayer& layer = _built->layers[static_cast<size_t>(index)];
    if (r.hasPending) {
        r.hasPending = false;
        const PendingPlay p = r.pending;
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
            if (r.next >= 0) {
                CallExit(index, r.next);
                r.next = -1;
            }
            const bool sameState = p.state == r.current;
            if (r.entered && !sameState) CallExit(index, r.current);
            if (gen != _generation) return;
            const bool wasEntered = r.entered && sameState;
            r.current = p.state;
            r.time = (std::isfinite(p.normalizedTime) ? p.normalizedTime : 0) * StateLength(index, p.state);
            r.entered = true;
            if (!wasEntered) CallEnter(index, p.state);
        }
        if (gen != _generation) return;
    }
    if (r.current < 0) return;
    if (!r.entered) {
        r.entered = true;
        CallEnter(index, r.current);
        if (gen != _generation) return;
    }
    const float prevNormalized = r.time / StateLength(index, r.current);
    r.time += dt * layer.states[static_cast<size_t>(r.current)].speed;
    if (r.next >= 0) {
        r.nextTime += dt * layer.states[static_cast<size_t>(r.next)].speed;
        r.fadeElapsed += dt;
        if (r.fadeElapsed >= r.fadeDuration) {
            CallExit(index, r.current);
            if (gen != _generation) return;
            r.current = r.next;
            r.time = r.nextTime;
            r.next = -1;
        }
    }
    if (r.next < 0) {
        // Any-state transitions first, then the current state's own, in their listed order.
        const AnimatorTransition* fire = nullptr;
        for (size_t ti = 0; ti < layer.transitions.size() && !fire; ++ti) {
            const auto& rt = r.transitions[ti];
            if (rt.from < 0 && (layer.transitions[ti].canTransitionToSelf || rt.to != r.current) &&
                TransitionReady(layer.transitions[ti], r, prevNormalized))
                fire = &layer.transitions[ti];
        }
        for (size_t ti = 0; ti < layer.transitions.size() && !fire; ++ti)
            if (r.transitions[ti].from >= 0 && r.transitions[ti].from == r.current &&
                TransitionReady(layer.transitions[ti], r, prevNormalized))
                fire = &layer.transitions[ti];
        if (fire) StartTransition(index, *fire);
        if (gen != _generation) return;
    }
    CallUpdate(index, r.current);
    if (gen != _generation) return;
    if (r.next >= 0) CallUpdate(index, r.next);
}

void Animator::Update(float deltaTime) {
    if (_built != _controller.Get() || StructureChanged()) Build();
    if (!_built || !gameObject()) return;
    const unsigned gen = _generation;
    const float dt = deltaTime * _speed;
    for (int i = 0; i < LayerCount(); ++i) {
        StepLayer(i, dt);
        if (gen != _generation || !IsAlive(this)) return;
    }
    _culled = _cullingMode == AnimatorCullingMode::CullUpdateTransforms && _transformsOnly && OffScreen();
    if (!_culled) Evaluate();
}

bool Animator::OffScreen() const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    // A box around the object as far as its animated parts reach, against the camera's view.
    const Matrix4 clip = camera->ViewProjectionMatrix() * glm::translate(Matrix4(1), transform()->Position());
    return culling::OutsideClipVolume(clip, Vector3(-_cullRadius), Vector3(_cullRadius));
}

void Animator::Evaluate() {
    const size_t n = _bindings.size();
    if (n == 0) return;
    std::fill(_has.begin(), _has.end(), 0);
    // Nothing is written while the layers are read, so each transform's angles are read once.
    _readPass = ++_readPasses != 0 ? _readPasses : ++_readPasses;
    for (int li = 0; li < LayerCount(); ++li) {
        const LayerRuntime& r = _layers[static_cast<size_t>(li)];
        const AnimatorLayer& layer = _built->layers[static_cast<size_t>(li)];
        const float w = li == 0 ? 1.0f : r.weight;
        if (w <= 0 || r.current < 0) continue;
        std::fill(_hasA.begin(), _hasA.end(), 0);
        std::fill(_hasB.begin(), _hasB.end(), 0);
        const bool additive = li > 0 && layer.blending == AnimatorLayerBlending::Additive;
        auto sample = [&](int state, float time, std::vector<float>& vals, std::vector<unsigned char>& has) {
            const AnimatorState& s = layer.states[static_cast<size_t>(state)];
            const AnimationClip* clip = s.clip.Get();
            if (!clip) return;
            const float len = clip->Length();
            float t = time;
            if (len <= 0)
                t = 0;
            else if (s.loop)
                t = std::fmod(std::max(0.0f, time), len);
            else
                t = std::clamp(time, 0.0f, len);
            const std::vector<int>& map = static_cast<size_t>(state) < r.boundClip.size() &&
                                                  r.boundClip[static_cast<size_t>(state)] == clip
                                              ? *r.boundMap[static_cast<size_t>(state)]
                                              : _clipBindings[clip];
            for (size_t k = 0; k < clip->curves.size() && k < map.size(); ++k) {
                const int b = map[k];
                if (b < 0 || !_bindings[static_cast<size_t>(b)].allowedByLayer[static_cast<size_t>(li)])
                    continue;
                float v = clip->curves[k].Evaluate(t);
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
            const float base = _has[b] ? _values[b] : GetValue(_bindings[b]);
            const float neutral = additive ? 0.0f : base;
            const float a = _hasA[b] ? _layerA[b] : neutral;
            const float c = _hasB[b] ? _layerB[b] : neutral;
            const float lv = r.next >= 0 ? a + (c - a) * f : a;
            _values[b] = additive ? base + lv * w : base + (lv - base) * w;
            _has[b] = 1;
        }
    }
    _readPass = 0;
    for (size_t b = 0; b < n; ++b)
        if (_has[b]) SetValue(_bindings[b], _values[b]);
    for (auto& t : _transforms) {
        Transform* tr = t.transform.Get();
        if (!tr) continue;
        if (t.dirtyPos && tr->LocalPosition() != t.pos) tr->SetLocalPosition(t.pos);
        if (t.dirtyRot) {
            t.lastRotation = math::Euler(t.euler);
            if (tr->LocalRotation() != t.lastRotation) tr->SetLocalRotation(t.lastRotation);
            t.lastRotation = tr->LocalRotation();
        }
        if (t.dirtyScale && tr->LocalScale() != t.scale) tr->SetLocalScale(t.scale);
        t.dirtyPos = t.dirtyRot = t.dirtyScale = false;
    }
}

}  // namespace engine

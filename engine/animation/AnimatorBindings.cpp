// The animator's property bindings: a clip's curve names (path and property) bound once to what they
// animate, read and written by value. The only part of the animator that knows the interface types.
#include <algorithm>

#include "engine/animation/AnimatorParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Matches the clip's property name exactly, case included. On a miss it returns false and leaves
// out unset, so the caller must test the result before using it.
bool ParseProperty(const std::string& p, AnimProp& out) {
    // A new animatable property needs a row here, an AnimProp value, and a case in both GetValue
    // and SetValue.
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
// Relies on AnimProp listing the nine transform values first, PosX to ScaleZ. A value inserted
// before or among them would break this test and the axis arithmetic in SetValue.
bool IsTransformProp(AnimProp p) {
    return p <= AnimProp::ScaleZ;
}
}  // namespace

// Returns the slot in _bindings for a path and property, creating it on first use, or -1 when
// nothing can be bound. Clips that animate the same property share one slot, so their values can
// be blended there.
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
        // All transform properties of one object share a TransformTarget: localPosition.x and
        // localEulerAngles.z on the same child make two bindings but one target, where the writes
        // to its axes are gathered.
        for (size_t i = 0; i < _transforms.size(); ++i)
            if (_transforms[i].transform.Get() == t) b.transform = static_cast<int>(i);
        if (b.transform < 0) {
            TransformTarget tt;
            tt.transform = t;
            b.transform = static_cast<int>(_transforms.size());
            _transforms.push_back(tt);
        }
    }
    // Components are looked up once, here. Any of them may be absent, which is why GetValue and
    // SetValue test each one before use.
    b.rect = t->gameObject()->GetComponent<RectTransform>();
    b.group = t->gameObject()->GetComponent<CanvasGroup>();
    b.graphic = t->gameObject()->GetComponent<Graphic>();
    b.image = t->gameObject()->GetComponent<Image>();
    // One flag per layer, in layer order. Masks compare whole paths, so an entry "Body" does not
    // admit "Body/Arm".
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
            // A clip used by several states or layers is bound once and its map shared.
            if (!clip || _clipBindings.count(clip)) continue;
            // One entry per curve, in curve order. The -1 of an unbound curve is kept, so that
            // index i in the map still means curve i in the clip.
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
    // These buffers are all indexed by binding slot, so they must be resized together whenever the
    // bindings change.
    const size_t n = _bindings.size();
    _values.assign(n, 0);
    _layerA.assign(n, 0);
    _layerB.assign(n, 0);
    _has.assign(n, 0);
    _hasA.assign(n, 0);
    _hasB.assign(n, 0);
    _defaults.assign(n, 0);
    // The defaults are whatever the object shows at this moment, so the pose at binding time is
    // the one that gets recorded.
    for (size_t i = 0; i < n; ++i)
        _defaults[i] = GetValue(_bindings[i]);
    _defaultsCaptured = true;
}

// Reads the live value behind a binding. A vanished target or missing component yields a fixed
// fallback instead of failing.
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
                // Within one evaluation pass the second and third angle reuse the triple converted
                // for the first. Pass number 0 means no pass is running, and then the cache is
                // neither read nor filled.
                if (_readPass != 0 && tt.readPass == _readPass) {
                    e = tt.readEuler;
                } else {
                    // One rotation has several Euler triples: 120, 0, 0 could come back as 60,
                    // 180, 180. Keeping the written triple while the rotation is unchanged stops
                    // single axes from jumping.
                    e = tt.eulerKnown && t->LocalRotation() == tt.lastRotation ? tt.euler
                                                                               : t->LocalEulerAngles();
                    if (_readPass != 0) {
                        tt.readEuler = e;
                        tt.readPass = _readPass;
                    }
                }
                // Brings angles above 180 to the negative side: 350 becomes -10, so a blend with
                // 10 passes through 0 and not through 180.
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
            // A group takes precedence over the graphic's own alpha, and SetValue chooses in the
            // same order. With neither, the object counts as opaque.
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

// Transform values are only gathered in the target and flagged dirty here, while interface values
// and the active flag go straight to their objects.
void Animator::SetValue(Binding& b, float v) {
    if (b.transform >= 0) {
        TransformTarget& tt = _transforms[static_cast<size_t>(b.transform)];
        Transform* t = tt.transform.Get();
        if (!t) return;
        // Position, rotation and scale each take three consecutive enum values, so the remainder
        // is the axis: RotY is 4, and 4 % 3 gives 1, the y component.
        const int k = static_cast<int>(b.prop) % 3;
        if (b.prop <= AnimProp::PosZ) {
            // The first write since the flag was cleared loads the current position, so axes
            // without a curve keep their value. Later writes must not reload it, or they would
            // lose the axes already set.
            if (!tt.dirtyPos) tt.pos = t->LocalPosition();
            tt.pos[k] = v;
            tt.dirtyPos = true;
        } else if (b.prop <= AnimProp::RotZ) {
            if (!tt.dirtyRot) {
                // Starts from the remembered triple if the rotation is still the one last
                // recorded, otherwise from a fresh conversion, so that a turn made elsewhere is
                // respected.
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
        // The colour is read afresh for each channel, so the other three keep what earlier
        // bindings wrote.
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
            // The curve value is cut at 0.5: 0.6 means active, 0.5 inactive. SetActive is called
            // only on a change, and the animator's own object is left out, although GetValue does
            // read its flag.
            if (GameObject* go = b.object.Get(); go && go != gameObject() && go->ActiveSelf() != (v > 0.5f))
                go->SetActive(v > 0.5f);
            break;
        default:
            break;
    }
}

}  // namespace engine

#pragma once
// The animator's inner records, shared by its three files (the component, the state machine and the
// property bindings); only those include this header.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;

// What a binding animates: the transform's local pose, a rect's anchors and size, a group's alpha, a
// graphic's colour, an image's fill, or the object's active flag.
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

}  // namespace engine

// World poses computed lazily and cached below a clean parent, so a dirty mark stops at a subtree already
// dirty; world setters solved through the parent's affine inverse, re-parenting that keeps the world pose
// on request and moves the child into its parent's scene, path look-ups and sibling order.
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// The stamp is taken before the walk, so Version() moves even when the transform was already dirty
// and MarkSubtreeDirty returns at once.
void Transform::MarkDirty() {
    _stamp = ++s_poseStamp;
    MarkSubtreeDirty();
}

void Transform::MarkSubtreeDirty() {
    // A world pose is only ever cached below a clean parent, so a dirty transform's subtree is
    // dirty already and the walk stops there: a bone chain set top-down costs a step per bone.
    if (_dirty) return;
    // Set before descending, which keeps the rule that everything below a dirty transform is
    // dirty. Clearing the flag anywhere but in UpdateWorld would break the early return above.
    _dirty = true;
    for (Transform* c : _children)
        c->MarkSubtreeDirty();
}

// Const because it only fills the mutable cache. Asking the parent for its matrix runs the
// parent's own UpdateWorld first, so a chain is cleaned from the root down and no transform
// becomes clean below a dirty parent.
void Transform::UpdateWorld() const {
    if (!_dirty) return;
    // Scale applies first, then rotation, then translation: with scale 2, position 5 and no
    // rotation, a local 1 on an axis lands at 7.
    glm::mat4 local = glm::translate(glm::mat4(1), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1), _localScale);
    if (_parent) {
        _world = _parent->LocalToWorldMatrix() * local;
        // Rotation is composed apart from the matrix, which also carries scale; normalizing stops
        // rounding drift from building up down a long chain.
        _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

// The reference is to the cache, so its contents change when the pose is recomputed; copy it to
// keep an old pose.
const Matrix4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return _world;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return Vector3(_world[3]);
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent)
        s *= p->_localScale;
    return s;
}

// A refused value leaves the old position and the stamp untouched. Letting a NaN in would spread
// it to the world pose of every descendant.
void Transform::SetLocalPosition(const Vector3& p) {
    if (!math::IsFinite(p)) {
        Log::Error("Refused a non-finite position for '{0}'", Name());
        return;
    }
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (!math::IsFinite(q)) {
        Log::Error("Refused a non-finite rotation for '{0}'", Name());
        return;
    }
    _localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (!math::IsFinite(s)) {
        Log::Error("Refused a non-finite scale for '{0}'", Name());
        return;
    }
    _localScale = s;
    MarkDirty();
}

// Takes the world point into the parent's space; the 1 in the fourth component makes the parent's
// translation count. The finite check and the dirty mark are left to SetLocalPosition.
void Transform::SetPosition(const Vector3& p) {
    if (_parent) {
        SetLocalPosition(Vector3(glm::inverse(_parent->LocalToWorldMatrix()) * glm::vec4(p, 1)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quaternion& q) {
    if (_parent) {
        // World rotation is parent times local, so the parent's inverse goes on the left.
        SetLocalRotation(glm::inverse(_parent->Rotation()) * q);
    } else {
        SetLocalRotation(q);
    }
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (_parent) {
        // The parent's matrix is affine: its cheap inverse gives the local position.
        SetLocalPositionAndRotation(
            Vector3(glm::affineInverse(_parent->LocalToWorldMatrix()) * glm::vec4(p, 1)),
            glm::inverse(_parent->Rotation()) * q);
    } else {
        SetLocalPositionAndRotation(p, q);
    }
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (!math::IsFinite(p) || !math::IsFinite(q)) {
        Log::Error("Refused a non-finite pose for '{0}'", Name());
        return;
    }
    _localPosition = p;
    _localRotation = glm::normalize(q);
    MarkDirty();  // once for both: children are marked a single time
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorldMatrix() * glm::vec4(p, 1));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(p, 1));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - Position();
    // A target practically at this position gives no direction to face, so the rotation stays as
    // it is.
    if (glm::length(d) < 1e-7f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // The walk starts at the new parent itself, so parenting a transform to itself is refused too.
    // A cycle would make every walk up the chain endless.
    for (Transform* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Error("Can't parent '{0}' under its own descendant", Name());
            return;
        }
    // Read before the links change, since these values depend on the old parent. Reading them also
    // cleans this transform, so the later MarkDirty reaches its descendants.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent) {
        // Appended, so the child becomes the last sibling. Detaching to null skips this block and
        // leaves the object in its current scene.
        parent->_children.push_back(this);
        // A child lives in its parent's scene.
        if (parent->gameObject()->GetScene() != gameObject()->GetScene())
            Runtime::Get().MoveToScene(*gameObject(), *parent->gameObject()->GetScene());
    }
    if (worldPositionStays) {
        if (parent) {
            _localPosition = Vector3(glm::inverse(parent->LocalToWorldMatrix()) * glm::vec4(worldPos, 1));
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            Vector3 ps = parent->LossyScale();
            // World scale 6 under a parent of scale 2 becomes local 3; an axis on which the
            // parent's scale is 0 gets 0 instead of a division by zero.
            _localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                  ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    // Needed even when the local pose is kept, because the same local values under another parent
    // give another world pose.
    MarkDirty();
    gameObject()->RefreshActiveInHierarchy();
    for (const auto& c : gameObject()->Components())
        c->OnTransformParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

// Takes one name per level and looks only at direct children; the first match in sibling order
// wins. For "a/b", "a" is sought here, then start becomes 2 and "b" is sought under it. A missing
// name at any level gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->_children)
            if (c->Name() == part) {
                next = c;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

// A transform counts as a child of itself here; a null argument gives false.
bool Transform::IsChildOf(const Transform* parent) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == parent) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) {
        // Roots have no sibling list, so the index is the place among the scene's roots, gathered
        // anew on each call.
        auto roots = gameObject()->GetScene()->RootObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = _parent->_children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Does nothing for a root, whose order follows the scene's object list.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& sib = _parent->_children;
    std::erase(sib, this);
    // Clamped after the removal, so the largest index is the end of the shortened list: moving A
    // to 2 in A, B, C leaves B, C and gives B, C, A. SetAsLastSibling relies on this when it
    // passes the full count.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

}  // namespace engine

#pragma once
// Position, rotation and scale, local to the parent, with the world values derived and cached.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
public:
    bool ReceivesContacts() const override { return false; }
    // World space.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    /// Approximate world scale (exact without rotated, non-uniformly scaled parents).
    Vector3 LossyScale() const;

    // Local space.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    /// Both local values at once (children are marked changed once).
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 LocalEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(math::Euler(degrees)); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);

    Vector3 Forward() const { return Rotation() * math::Forward; }
    Vector3 Up() const { return Rotation() * math::Up; }
    Vector3 Right() const { return Rotation() * math::Right; }

    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }

    void Translate(const Vector3& delta) { SetPosition(Position() + delta); }
    /// Rotates by Euler degrees about the local axes.
    void Rotate(const Vector3& degrees) { SetLocalRotation(_localRotation * math::Euler(degrees)); }
    void LookAt(const Vector3& target, const Vector3& up = math::Up);

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    /// Child by name, or by a "a/b/c" path of names.
    Transform* Find(const std::string& path) const;
    Transform* Root();
    bool IsChildOf(const Transform* parent) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// Changes whenever this transform's world pose may have changed (by itself or an ancestor).
    uint64_t Version() const {
        // Stamps come from one rising counter, so the newest stamp on the chain moves on any change;
        // while no pose anywhere has changed, the last answer stands.
        if (_versionAt == s_poseStamp) return _version;
        uint64_t v = _stamp;
        for (const Transform* p = _parent; p; p = p->_parent)
            v = p->_stamp > v ? p->_stamp : v;
        _version = v;
        _versionAt = s_poseStamp;
        return v;
    }

private:
    friend class Runtime;
    friend class GameObject;
    void MarkDirty();
    void MarkSubtreeDirty();
    void UpdateWorld() const;
    /// Before it leaves its parent for good: keeps Version() where it was.
    void FreezeVersion() { _stamp = Version(); }

    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0};
    Quaternion _localRotation{1, 0, 0, 0};
    Vector3 _localScale{1};

    mutable Matrix4 _world{1};
    mutable Quaternion _worldRotation{1, 0, 0, 0};
    mutable bool _dirty = true;              // a dirty transform's descendants are all dirty too
    mutable uint64_t _version = 0;           // Version() as last worked out ...
    mutable uint64_t _versionAt = 0;         // ... when the counter stood here
    static inline uint64_t s_poseStamp = 0;  // the rising counter of pose changes
    uint64_t _stamp = 0;                     // when this transform's own pose or parent last changed
};

}  // namespace engine

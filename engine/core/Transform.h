#pragma once
// Placement of an object: local position, rotation and scale relative to the
// parent, and the world placement derived from the chain of parents.
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;

class Transform : public Lifetime {
public:
    explicit Transform(Object& owner) : owner_(&owner) { Changed(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& gameObject() const { return *owner_; }

    // Local placement.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Changed();
    }
    const Quaternion& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        Changed();
    }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Changed();
    }
    Vector3 LocalEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(math::Euler(e)); }

    // World placement.
    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    Vector3 LossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Forward() const { return Rotation() * axis::Forward; }
    Vector3 Right() const { return Rotation() * axis::Right; }
    Vector3 Up() const { return Rotation() * axis::Up; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Applies rotation only, so unlike TransformPoint it ignores position and scale.
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    void Translate(const Vector3& world) { SetPosition(Position() + world); }
    void LookAt(const Vector3& worldTarget, const Vector3& up = axis::Up);

    // A number that grows whenever the placement or the parent of this
    // transform or of any of its parents changes: while it stays the same, so
    // does the world placement. A system that mirrors many objects (the
    // physics world) skips the unmoved ones without working out where they are.
    uint64_t WorldStamp() const {
        const uint64_t above = parent_ ? parent_->WorldStamp() : 0;
        return stamp_ > above ? stamp_ : above;
    }

    // Hierarchy. Re-parenting keeps the world placement unless told otherwise.
    Transform* Parent() const { return parent_; }
    // Does nothing if the parent is the current one, this transform or one of its descendants;
    // null makes the object a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Throws std::out_of_range for a bad index; a negative one converts to a huge unsigned value
    // and fails the same check.
    Transform* GetChild(int index) const { return children_.at(index); }
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform* Find(std::string_view childName) const;

private:
    friend class Object;
    friend class Scene;
    friend class Engine;
    void DetachFromParent();
    // Stamped with a number no transform had before. Transforms belong to the
    // thread that runs the engine, as the objects do.
    void Changed() { stamp_ = ++changes_; }

    Object* owner_;
    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    uint64_t stamp_ = 0;
    static inline uint64_t changes_ = 0;
};

} // namespace engine

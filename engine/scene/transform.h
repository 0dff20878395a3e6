// An object's place: local position, Euler rotation (degrees; z, then x, then y) and scale relative to
// the parent, and the world matrix they make. World matrices are cached and recomputed when a
// transform or one of its parents changes.
#pragma once

#include "engine/core/matrix.h"
#include "engine/core/vec.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return position_; }
    void set_localPosition(Vec3 p);
    Vec3 localEulerAngles() const { return euler_; }
    void set_localEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return scale_; }
    void set_localScale(Vec3 s);

    Vec3 position() const { return localToWorld().Translation(); }
    void set_position(Vec3 world);
    // World rotation as Euler angles (the parents' rotations included, scale ignored).
    Vec3 eulerAngles() const;
    void set_eulerAngles(Vec3 world_degrees);

    const Matrix& localToWorld() const;
    Matrix worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().TransformPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().TransformPoint(world); }

    // Marks this transform and everything under it for recomputation.
    void MarkDirty();

private:
    GameObject& owner_;
    Vec3 position_;
    Vec3 euler_;
    Vec3 scale_{1, 1, 1};
    mutable Matrix world_;
    mutable bool dirty_ = true;
};

// The Euler angles (z, then x, then y) of a rotation matrix whose columns may be scaled.
Vec3 EulerFromMatrix(const Matrix& m);

}  // namespace engine

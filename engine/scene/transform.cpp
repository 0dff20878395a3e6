// Transform caching and Euler decomposition.
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::set_localPosition(Vec3 p) {
    position_ = p;
    MarkDirty();
}

void Transform::set_localEulerAngles(Vec3 d) {
    euler_ = d;
    MarkDirty();
}

void Transform::set_localScale(Vec3 s) {
    scale_ = s;
    MarkDirty();
}

void Transform::MarkDirty() {
    dirty_ = true;
    for (const auto& c : owner_.children()) c->transform().MarkDirty();
}

const Matrix& Transform::localToWorld() const {
    if (dirty_) {
        const Matrix local = Matrix::Trs(position_, euler_, scale_);
        const Transform* p = parent();
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::set_position(Vec3 world) {
    const Transform* p = parent();
    set_localPosition(p ? p->worldToLocal().TransformPoint(world) : world);
}

Vec3 Transform::eulerAngles() const { return EulerFromMatrix(localToWorld()); }

void Transform::set_eulerAngles(Vec3 world_degrees) {
    const Transform* p = parent();
    if (!p) {
        set_localEulerAngles(world_degrees);
        return;
    }
    const Matrix parent_rotation = Matrix::EulerRotation(p->eulerAngles());
    set_localEulerAngles(EulerFromMatrix(parent_rotation.Inverse() * Matrix::EulerRotation(world_degrees)));
}

Vec3 EulerFromMatrix(const Matrix& in) {
    // Normalise the columns so scale does not leak into the angles.
    float r[3][3];
    for (int c = 0; c < 3; ++c) {
        const float len = std::sqrt(in.m[0][c] * in.m[0][c] + in.m[1][c] * in.m[1][c] + in.m[2][c] * in.m[2][c]);
        for (int row = 0; row < 3; ++row) r[row][c] = len > 0 ? in.m[row][c] / len : 0;
    }
    // R = Ry * Rx * Rz: r[1][2] = -sin x, r[1][0] = cos x sin z, r[1][1] = cos x cos z,
    // r[0][2] = sin y cos x, r[2][2] = cos y cos x.
    constexpr double kDeg = 180.0 / std::numbers::pi;
    const double sx = std::clamp(-static_cast<double>(r[1][2]), -1.0, 1.0);
    double x = std::asin(sx), y, z;
    if (std::abs(sx) < 0.9999999) {
        z = std::atan2(r[1][0], r[1][1]);
        y = std::atan2(r[0][2], r[2][2]);
    } else {  // gimbal lock: put all of the turn into y
        z = 0;
        y = std::atan2(-r[2][0], r[0][0]);
    }
    auto wrap = [](double deg) {
        double d = std::fmod(deg, 360.0);
        if (d < 0) d += 360.0;
        if (d > 359.9995) d = 0;
        return static_cast<float>(std::round(d * 1e4) / 1e4);
    };
    return {wrap(x * kDeg), wrap(y * kDeg), wrap(z * kDeg)};
}

}  // namespace engine

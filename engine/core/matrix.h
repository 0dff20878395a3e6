// An affine 3-D transform (3x3 linear part + translation), enough for object hierarchies and
// orthographic cameras. Euler angles are in degrees, applied z first, then x, then y.
#pragma once

#include "engine/core/vec.h"

namespace engine {

struct Matrix {
    // Row-major: m[row][col]; column 3 is the translation.
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    static Matrix Identity() { return {}; }
    static Matrix Translation(Vec3 t);
    static Matrix Scale(Vec3 s);
    static Matrix EulerRotation(Vec3 degrees);
    // Translation * Rotation * Scale.
    static Matrix Trs(Vec3 t, Vec3 euler_degrees, Vec3 s);

    friend Matrix operator*(const Matrix& a, const Matrix& b);
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformVector(Vec3 v) const;
    Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
    // The inverse; a singular matrix (a zero scale) gives the zero linear part, so nothing divides by 0.
    Matrix Inverse() const;
};

}  // namespace engine

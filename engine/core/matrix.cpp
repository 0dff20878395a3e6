// Affine matrix arithmetic.
#include "engine/core/matrix.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Exact values at the quarter turns, so (0, 180, 180) maps (x, y, z) to exactly (x, -y, -z).
void SinCos(float degrees, float& s, float& c) {
    // fmod keeps the sign, so d lies strictly between -360 and 360.
    const double d = std::fmod(static_cast<double>(degrees), 360.0);
    const double quarter = d / 90.0;
    if (quarter == std::floor(quarter)) {
        // Adding 4 makes negative remainders valid indices: -90 degrees gives quarter -1, then q =
        // 3, so sine -1 and cosine 0.
        const int q = (static_cast<int>(quarter) % 4 + 4) % 4;
        static constexpr float kSin[] = {0, 1, 0, -1};
        static constexpr float kCos[] = {1, 0, -1, 0};
        s = kSin[q];
        c = kCos[q];
        return;
    }
    const double r = d * std::numbers::pi / 180.0;
    s = static_cast<float>(std::sin(r));
    c = static_cast<float>(std::cos(r));
}

}  // namespace

Matrix Matrix::Translation(Vec3 t) {
    // A default Matrix is the identity, so only the entries that differ are written.
    Matrix r;
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

Matrix Matrix::Scale(Vec3 s) {
    Matrix r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix Matrix::EulerRotation(Vec3 deg) {
    float sx, cx, sy, cy, sz, cz;
    SinCos(deg.x, sx, cx);
    SinCos(deg.y, sy, cy);
    SinCos(deg.z, sz, cz);
    Matrix rx, ry, rz;
    rx.m[1][1] = cx; rx.m[1][2] = -sx; rx.m[2][1] = sx; rx.m[2][2] = cx;
    ry.m[0][0] = cy; ry.m[0][2] = sy; ry.m[2][0] = -sy; ry.m[2][2] = cy;
    rz.m[0][0] = cz; rz.m[0][1] = -sz; rz.m[1][0] = sz; rz.m[1][1] = cz;
    // Points are column vectors, so the rightmost factor acts first: z, then x, then y.
    return ry * rx * rz;
}

Matrix Matrix::Trs(Vec3 t, Vec3 euler, Vec3 s) {
    Matrix r = EulerRotation(euler) * Scale(s);
    // The product of rotation and scale has a zero translation column, so t can be written
    // straight in, unaffected by either.
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// The result applies b first, then a. Both have an implied bottom row of (0, 0, 0, 1), which is
// why a's translation is added in column 3 alone.
Matrix operator*(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            if (j == 3) v += a.m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vec3 Matrix::TransformPoint(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out column 3, so directions and offsets are rotated and scaled but not moved.
Vec3 Matrix::TransformVector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix Matrix::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2];
    const float d = m[1][0], e = m[1][1], f = m[1][2];
    const float g = m[2][0], h = m[2][1], i = m[2][2];
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix r;
    // An overflowed or NaN determinant is treated like a zero one. The whole result is cleared,
    // translation included, so it maps each finite point to the origin.
    if (det == 0.0f || !std::isfinite(det)) {
        for (auto& row : r.m)
            for (float& v : row) v = 0;
        return r;
    }
    // The linear part is inverted as its adjugate times 1/det. For a scale of (2, 4, 5), det is 40
    // and r.m[0][0] is 20 / 40 = 0.5.
    const float k = 1.0f / det;
    r.m[0][0] = (e * i - f * h) * k;
    r.m[0][1] = (c * h - b * i) * k;
    r.m[0][2] = (b * f - c * e) * k;
    r.m[1][0] = (f * g - d * i) * k;
    r.m[1][1] = (a * i - c * g) * k;
    r.m[1][2] = (c * d - a * f) * k;
    r.m[2][0] = (d * h - e * g) * k;
    r.m[2][1] = (b * g - a * h) * k;
    r.m[2][2] = (a * e - b * d) * k;
    // Undoing p' = L * p + t gives p = inverse(L) * p' - inverse(L) * t, so the inverted linear
    // part must be complete before this call. With a scale of 2 and a translation of 6 along x,
    // the new translation is -3.
    const Vec3 t = r.TransformVector({m[0][3], m[1][3], m[2][3]});
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    return r;
}

}  // namespace engine

// Euler rotations and the inverse of object transforms.
#include "engine/core/matrix.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Matrix, MirrorRotationMapsYAndZToTheirNegatives) {
    // The half turn about Y gives (-1, 2, -3) and the one about Z then gives (1, -2, -3): x is
    // negated twice and comes back.
    const Vec3 p = Matrix::EulerRotation({0, 180, 180}).TransformPoint({1, 2, 3});
    EXPECT_EQ(p, (Vec3{1, -2, -3}));
}

TEST(Matrix, QuarterTurnsAboutZTurnXIntoY) {
    const Vec3 p = Matrix::EulerRotation({0, 0, 90}).TransformPoint({1, 0, 0});
    EXPECT_EQ(p, (Vec3{0, 1, 0}));
}

TEST(Matrix, InverseUndoesTranslationRotationAndScale) {
    // Unequal scales together with rotation make the order of the steps matter, so an inverse that
    // undid them in the wrong order would fail.
    const Matrix m = Matrix::Trs({10, -5, 2}, {0, 30, 45}, {2, 3, 1});
    const Vec3 p{1.5f, -2, 7};
    const Vec3 back = m.Inverse().TransformPoint(m.TransformPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
}

TEST(Matrix, SingularMatrixInvertsToZeroRatherThanInfinity) {
    // With x scaled by 0 the determinant is 0, and dividing by it would give infinities or NaN.
    const Matrix m = Matrix::Scale({0, 1, 1}).Inverse();
    EXPECT_EQ(m.TransformPoint({1, 1, 1}).x, 0);
}

}  // namespace
}  // namespace engine

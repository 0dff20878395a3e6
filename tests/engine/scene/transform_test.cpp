// Transforms: world positions through parents, the mirroring rotation, re-parenting.
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace engine::test {
namespace {

// Checks how local placement turns into world placement and back, through scaled and rotated
// parents, and what a change of parent preserves. Each test builds a fresh world and works on one
// or two objects. This helper allows 0.001 on each axis, since matrix and angle conversions leave
// small rounding errors.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST(Transform, MirroredFieldMapsChildPositionsToNegativeYAndZ) {
    WorldFixture f;
    GameObject* field = f.world.CreateObject("field");
    // A half turn about y negates x and z, and one about z negates x and y. Together x flips
    // twice, so (1, 2, 3) lands on (1, -2, -3).
    field->transform().set_localEulerAngles({0, 180, 180});
    GameObject* note = f.world.CreateObject("note", field);
    note->transform().set_localPosition({1, 2, 3});
    EXPECT_EQ(note->transform().position(), (Vec3{1, -2, -3}));
}

TEST(Transform, WorldPositionFollowsParentsAndCanBeSet) {
    WorldFixture f;
    GameObject* a = f.world.CreateObject("a");
    a->transform().set_localPosition({100, 0, 0});
    a->transform().set_localScale({2, 2, 1});
    GameObject* b = f.world.CreateObject("b", a);
    b->transform().set_localPosition({10, 5, 0});
    // The parent's scale applies before its offset: 100 + 2 * 10 = 120 and 2 * 5 = 10.
    ExpectNear(b->transform().position(), {120, 10, 0});
    a->transform().set_localPosition({0, 0, 0});  // the child's cached matrix must follow
    ExpectNear(b->transform().position(), {20, 10, 0});
    b->transform().set_position({0, 0, 0});
    ExpectNear(b->transform().localPosition(), {0, 0, 0});
    b->transform().set_position({50, 50, 0});
    // The parent now sits at the origin with scale 2, so world 50 is stored as local 25.
    ExpectNear(b->transform().localPosition(), {25, 25, 0});
}

TEST(Transform, ReparentingKeepsLocalOrWorldPlacement) {
    WorldFixture f;
    GameObject* a = f.world.CreateObject("a");
    a->transform().set_localPosition({100, 0, 0});
    a->transform().set_localEulerAngles({0, 30, 0});
    GameObject* b = f.world.CreateObject("b");
    b->transform().set_localPosition({5, 5, 0});
    b->transform().set_localEulerAngles({0, 40, 0});
    b->SetParent(a, /*keep_world=*/true);
    ExpectNear(b->transform().position(), {5, 5, 0});
    ExpectNear(b->transform().eulerAngles(), {0, 40, 0});
    // Both turns are about y, so the local angle is the difference: 40 - 30 = 10.
    ExpectNear(b->transform().localEulerAngles(), {0, 10, 0});
    b->SetParent(nullptr);
    // Without a parent, local and world positions must be the same.
    ExpectNear(b->transform().position(), b->transform().localPosition());
    a->SetParent(b);
    b->SetParent(a);  // would make a cycle: refused
    EXPECT_EQ(b->parent(), nullptr);
}

}  // namespace
}  // namespace engine::test

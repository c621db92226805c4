// World placement through chains of parents: rotation, non-uniform scale and their round trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

// Compares one component at a time with an absolute tolerance. The checks don't stop the test, so
// a failure shows each axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Same rotation when both turn the axes the same way (q and -q are one rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, const char* what) {
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()})
        ExpectNear(a * axis, b * axis, 1e-4f, what);
}

// The world matrix built the long way, one level's TRS at a time, as the reference.
Matrix4x4 ReferenceMatrix(const Transform* t) {
    // The leaf's matrix comes first and each ancestor multiplies from the left, so for leaf L
    // under P under R the result is R * P * L and a point meets the leaf's values first. Only
    // local fields and parent() are read, which keeps this independent of the world matrix the
    // Transform works out for itself.
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
    for (const Transform* p = t->parent(); p; p = p->parent())
        m = Matrix4x4::TRS(p->localPosition, p->localRotation, p->localScale) * m;
    return m;
}

struct Chain {
    // Counts the parents above the leaf, so 0 means the leaf is itself a root.
    int depth;
    bool uniformScale;
    bool rotated;
    const char* what;
};
// Found by gtest through the argument's namespace, so a failing case prints its label instead of
// raw bytes. It has to stay in the same namespace as Chain.
void PrintTo(const Chain& c, std::ostream* os) {
    *os << c.what;
}

class TransformChains : public TestWorld, public ::testing::WithParamInterface<Chain> {
protected:
    // A chain of `depth` parents above a leaf, each turned and scaled its own way.
    Transform* Build(const Chain& c) {
        // The seed comes from the parameters alone, so each test rebuilds the same chain for a
        // given row. Depth 4 with uniform scale and rotation gives 4 * 31 + 1 + 2 = 127, while
        // depth 4 with neither gives 124.
        std::mt19937 rng(
            static_cast<unsigned>(c.depth * 31 + (c.uniformScale ? 1 : 0) + (c.rotated ? 2 : 0)));
        // Scales stay at 0.5 or above, so no level flattens an axis and the world-to-local
        // direction exists for every chain built here.
        std::uniform_real_distribution<float> pos(-5, 5), angle(-180, 180), scale(0.5f, 2.0f);
        Transform* parent = nullptr;
        // The bound is inclusive: depth 4 makes five objects, four parents and then the leaf.
        for (int i = 0; i <= c.depth; ++i) {
            GameObject* g = NewGameObject("level", parent);
            g->transform.localPosition = {pos(rng), pos(rng), pos(rng)};
            if (c.rotated) g->transform.localRotation = Quaternion::Euler(angle(rng), angle(rng), angle(rng));
            // Drawn in both modes. A uniform level uses it on all three axes; otherwise it becomes
            // x, and y and z get draws of their own.
            const float s = scale(rng);
            g->transform.localScale = c.uniformScale ? Vector3{s, s, s} : Vector3{s, scale(rng), scale(rng)};
            parent = &g->transform;
        }
        // After the last pass this points at the deepest object, which is the leaf.
        return parent;
    }
};

TEST_P(TransformChains, WorldPlacementMatchesTheComposedMatrices) {
    const Transform* leaf = Build(GetParam());
    const Matrix4x4 m = ReferenceMatrix(leaf);
    const float tol = 1e-3f;
    ExpectNear(leaf->position(), m.MultiplyPoint(Vector3::zero()), tol, "position");
    // No component is zero, so each column of the matrix takes part and a mistake in one axis
    // can't hide.
    const Vector3 local{0.3f, -1.2f, 2.5f};
    ExpectNear(leaf->TransformPoint(local), m.MultiplyPoint(local), tol, "TransformPoint");
    const Matrix4x4 world = leaf->localToWorldMatrix();
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(world.m[k], m.m[k], tol) << "localToWorldMatrix entry " << k;

    // The expected scale is the plain per-axis product of the local scales and ignores rotation.
    // Under turned, unevenly scaled parents the full matrix also holds shear, which three numbers
    // can't express.
    Vector3 scale = Vector3::one();
    Quaternion rot;
    for (const Transform* t = leaf; t; t = t->parent()) {
        scale = Vector3::Scale(t->localScale, scale);
        // The ancestor goes on the left, the same order as in the reference matrix. The product
        // needs a default Quaternion to be the identity.
        rot = t->localRotation * rot;
    }
    ExpectNear(leaf->lossyScale(), scale, 1e-4f, "lossyScale");
    ExpectSameRotation(leaf->rotation(), rot, "rotation");
}

TEST_P(TransformChains, SetPositionAndSetRotationLandWhereAsked) {
    Transform* leaf = Build(GetParam());
    // The target is in world space, so under a turned and scaled parent the local position has to
    // be solved back through the whole chain.
    const Vector3 target{12.5f, -3.25f, 7};
    leaf->SetPosition(target);
    ExpectNear(leaf->position(), target, 1e-3f, "position after SetPosition");
    ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-3f,
               "InverseTransformPoint undoes TransformPoint");

    const Quaternion turn = Quaternion::Euler(30, -75, 140);
    // An object's own rotation turns what lies around its origin, not the origin itself, so the
    // target set above must still hold afterwards.
    leaf->SetRotation(turn);
    ExpectSameRotation(leaf->rotation(), turn, "rotation after SetRotation");
    ExpectNear(leaf->position(), target, 1e-3f, "turning leaves the position alone");

    leaf->Translate({1, 1, 1});
    ExpectNear(leaf->position(), target + Vector3{1, 1, 1}, 1e-3f, "Translate moves in world space");
}

TEST_P(TransformChains, ReparentingKeepsTheWorldPositionAndRotation) {
    Transform* leaf = Build(GetParam());
    GameObject* other = NewGameObject("other");
    other->transform.localPosition = {4, 5, 6};
    other->transform.localRotation = Quaternion::Euler(10, 20, 30);
    other->transform.localScale = {2, 1, 0.5f};
    // World values are taken before any move. Both later comparisons go back to these, so drift
    // from the two moves would add up. Scale is not compared, because a local scale can't in
    // general undo a turned, uneven parent.
    const Vector3 pos = leaf->position();
    const Quaternion rot = leaf->rotation();
    leaf->SetParent(&other->transform);
    ExpectNear(leaf->position(), pos, 1e-3f, "position under the new parent");
    ExpectSameRotation(leaf->rotation(), rot, "rotation under the new parent");
    leaf->SetParent(nullptr);
    ExpectNear(leaf->position(), pos, 1e-3f, "position as a root");
    ExpectSameRotation(leaf->rotation(), rot, "rotation as a root");
}

INSTANTIATE_TEST_SUITE_P(Chains, TransformChains,
                         ::testing::Values(Chain{0, false, true, "root"}, Chain{1, false, true, "one parent"},
                                           Chain{4, true, true, "uniform scale"},
                                           Chain{4, false, false, "scaled, not turned"},
                                           Chain{5, false, true, "turned and stretched"},
                                           Chain{9, false, true, "deep"}),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // so "scaled, not turned" becomes "scaled__not_turned".
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (ch == ' ' || ch == ',') ch = '_';
                             return n;
                         });

// The world matrix is remade from each level's own values whenever they change, however they are
// written: straight into the fields, through the setters, or by moving the object to another parent.
struct Edit {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing. Each gets all
    // four transforms and edits the ones it needs.
    void (*apply)(Transform& leaf, Transform& parent, Transform& root, Transform& other);
};
void PrintTo(const Edit& e, std::ostream* os) {
    *os << e.what;
}

class TransformEdits : public TestWorld, public ::testing::WithParamInterface<Edit> {};

TEST_P(TransformEdits, TheWorldMatrixFollowsTheChange) {
    GameObject* root = NewGameObject("root");
    GameObject* parent = NewGameObject("parent", &root->transform);
    GameObject* leaf = NewGameObject("leaf", &parent->transform);
    GameObject* other = NewGameObject("other");
    root->transform.localPosition = {1, 2, 3};
    root->transform.localRotation = Quaternion::Euler(10, 40, -20);
    parent->transform.localPosition = {-2, 0.5f, 4};
    parent->transform.localScale = {1.5f, 0.75f, 2};
    leaf->transform.localPosition = {0.25f, 1, -1};
    leaf->transform.SetLocalEulerAngles({5, 15, 25});
    other->transform.localPosition = {7, -3, 2};
    other->transform.localRotation = Quaternion::Euler(0, 90, 0);
    const Matrix4x4 before = leaf->transform.localToWorldMatrix();  // made once, then edited

    GetParam().apply(leaf->transform, parent->transform, root->transform, other->transform);
    const Matrix4x4 after = leaf->transform.localToWorldMatrix();
    const Matrix4x4 want = ReferenceMatrix(&leaf->transform);
    // Holds the largest change over all entries, since an edit may touch only a few of them.
    // Without this check, an edit that did nothing would pass on a stale matrix.
    float moved = 0;
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(after.m[k], want.m[k], 1e-4f) << "entry " << k;
        moved = std::max(moved, std::fabs(after.m[k] - before.m[k]));
    }
    EXPECT_GT(moved, 0.01f) << "the edit changes where the leaf is";
}

// The last case passes false to SetParent, so the leaf keeps its local values and jumps in the
// world. Keeping its world placement would leave little for the test to see.
INSTANTIATE_TEST_SUITE_P(
    Edits, TransformEdits,
    ::testing::Values(Edit{"leaf_position_field",
                           [](Transform& l, Transform&, Transform&, Transform&) { l.localPosition.x += 1; }},
                      Edit{"leaf_scale_field",
                           [](Transform& l, Transform&, Transform&, Transform&) { l.localScale.z = 3; }},
                      Edit{"leaf_euler_setter",
                           [](Transform& l, Transform&, Transform&, Transform&) {
                               l.SetLocalEulerAngles({5, 60, 25});
                           }},
                      Edit{"parent_rotation_field",
                           [](Transform&, Transform& p, Transform&, Transform&) {
                               p.localRotation = Quaternion::Euler(0, 0, 45);
                           }},
                      Edit{"parent_world_position",
                           [](Transform&, Transform& p, Transform&, Transform&) {
                               p.SetPosition({9, 9, 9});
                           }},
                      Edit{"root_scale_field",
                           [](Transform&, Transform&, Transform& r, Transform&) { r.localScale.y = 2.5f; }},
                      Edit{"root_moved_and_moved_back_then_turned",
                           [](Transform&, Transform&, Transform& r, Transform&) {
                               // The position goes 1, 6, 1 and ends where it began, so only the
                               // rotation differs from the values behind the first matrix.
                               r.localPosition.x += 5;
                               r.localPosition.x -= 5;
                               r.localRotation = Quaternion::Euler(30, 0, 0);
                           }},
                      Edit{"reparented_in_place", [](Transform& l, Transform&, Transform&,
                                                     Transform& o) { l.SetParent(&o, false); }}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.what); });

using TransformTest = TestWorld;

TEST_F(TransformTest, AFlatParentGivesAFiniteLocalPosition) {
    GameObject* flat = NewGameObject("flat");
    // A zero scale on y squeezes all children onto one plane, and that axis can't be divided back
    // out.
    flat->transform.localScale = {1, 0, 1};
    GameObject* child = NewGameObject("child", &flat->transform);
    // With the parent at the origin, x and z divide by 1 and stay 2 and 4, while y would need 3 /
    // 0.
    child->transform.SetPosition({2, 3, 4});
    const Vector3 p = child->transform.localPosition;
    EXPECT_EQ(p, (Vector3{2, 0, 4})) << "the flattened axis has no answer; it stays at zero";
    ExpectNear(child->transform.position(), {2, 0, 4}, 1e-5f, "lands on the parent's plane");
}

}  // namespace

// Physics overhead: N humanoid ragdolls (11 bodies, 10 limited joints each) dropped into a pile on a
// floor and stepped 1,000 times through the engine (Runtime frames with the PhysicsWorld subsystem,
// contact events included), against the same bodies and joints built and stepped with bare Bullet
// in the same process. Prints one line per N: "ragdolls N engine/bare R", R being the median over the
// repeats of the ratio of step costs; the two worlds step in alternating runs of 25 steps.
//
//   physics_bench [--steps S] [--repeat K] [--sleep] [N ...]   (default: 1 4 16 64, 1000 steps, 5 repeats,
//                                                                sleeping off)
//   PHYSICS_BENCH_COMPARE=1 physics_bench   prints how far the two simulations of one ragdoll drift apart
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Builds the same pile of ragdolls twice from shared tables, once with Bullet objects and once
// with engine components, and compares the cost of stepping them. Placement gives both builders
// the same starting poses, and the part and joint tables give them the same shapes, masses and
// limits. RunPaired owns one world of each kind, steps them in turns and sums their times; main
// repeats that for each ragdoll count and takes the median ratio. The part order must stay the
// same on both sides, because the drift comparison matches bodies by index. A setting changed in
// one builder has to be changed in the other, or the ratio compares different simulations.
constexpr float kStep = 0.02f;
constexpr float kAngularDrag = 0.05f;
// The intended friction of a contact. Bullet multiplies the values of the two bodies, so the bare
// side gives each the square root: about 0.775 * 0.775 = 0.6.
constexpr float kFriction = 0.6f;
// Sleeping is off by default on both sides: when a pile falls asleep depends on float rounding (the two
// simulations drift apart by ~1e-7 at the start), which would turn small-N ratios into noise.
float gSleep = 0;

// ---------------------------------------------------------------- the ragdoll, as data

struct Part {
    const char* name;
    // Index into kParts. A parent must come before its children, since EngineWorld attaches each
    // part to an object it has already created.
    int parent;        // -1: the pelvis
    Vector3 position;  // ragdoll space, standing T-pose, feet at y 0
    // 0 is x and 1 is y; the bare builder treats every value other than 0 as y.
    int direction;     // capsule axis
    // The height includes both round caps, whereas Bullet's capsule takes only the length of the
    // cylinder between them.
    float radius, height, mass;
};

struct JointSpec {
    // Index into kParts of the jointed part; the body at the other end is that part's parent, so
    // it is not stored here.
    int child;
    bool hinge;
    Vector3 pivot;  // ragdoll space
    Vector3 axis;   // hinge axis, or twist axis
    Vector3 swingAxis;
    float low, high;       // hinge limits or twist limits, degrees
    float swing1, swing2;  // degrees
};

// The pelvis must stay first: both builders take kParts[0].position as the point of the ragdoll
// that is placed at the origin from Placement.
const Part kParts[11] = {
    {"Pelvis", -1, {0, 1.0f, 0}, 0, 0.15f, 0.45f, 10},
    {"Spine", 0, {0, 1.35f, 0}, 1, 0.15f, 0.5f, 8},
    {"Head", 1, {0, 1.78f, 0}, 1, 0.12f, 0.3f, 4},
    {"UpperArmL", 1, {-0.37f, 1.5f, 0}, 0, 0.06f, 0.36f, 2},
    {"LowerArmL", 3, {-0.72f, 1.5f, 0}, 0, 0.05f, 0.34f, 1.5f},
    {"UpperArmR", 1, {0.37f, 1.5f, 0}, 0, 0.06f, 0.36f, 2},
    {"LowerArmR", 5, {0.72f, 1.5f, 0}, 0, 0.05f, 0.34f, 1.5f},
    {"UpperLegL", 0, {-0.13f, 0.68f, 0}, 1, 0.08f, 0.46f, 5},
    {"LowerLegL", 7, {-0.13f, 0.25f, 0}, 1, 0.07f, 0.42f, 3},
    {"UpperLegR", 0, {0.13f, 0.68f, 0}, 1, 0.08f, 0.46f, 5},
    {"LowerLegR", 9, {0.13f, 0.25f, 0}, 1, 0.07f, 0.42f, 3},
};

// One joint for each part except the pelvis. Both elbows turn about +y, so their ranges are
// mirrored: -135 to 0 on the left, 0 to 135 on the right.
const JointSpec kJoints[10] = {
    {1, false, {0, 1.15f, 0}, {0, 1, 0}, {0, 0, 1}, -15, 15, 20, 20},
    {2, false, {0, 1.62f, 0}, {0, 1, 0}, {0, 0, 1}, -40, 40, 30, 30},
    {3, false, {-0.19f, 1.5f, 0}, {-1, 0, 0}, {0, 1, 0}, -45, 45, 70, 70},
    {4, true, {-0.55f, 1.5f, 0}, {0, 1, 0}, {}, -135, 0, 0, 0},
    {5, false, {0.19f, 1.5f, 0}, {1, 0, 0}, {0, 1, 0}, -45, 45, 70, 70},
    {6, true, {0.55f, 1.5f, 0}, {0, 1, 0}, {}, 0, 135, 0, 0},
    {7, false, {-0.13f, 0.9f, 0}, {0, -1, 0}, {0, 0, 1}, -20, 20, 60, 30},
    {8, true, {-0.13f, 0.46f, 0}, {1, 0, 0}, {}, 0, 135, 0, 0},
    {9, false, {0.13f, 0.9f, 0}, {0, -1, 0}, {0, 0, 1}, -20, 20, 60, 30},
    {10, true, {0.13f, 0.46f, 0}, {1, 0, 0}, {}, 0, 135, 0, 0},
};

// Ragdoll i lies face down in a grid; each layer is turned a quarter about y over the one below, so
// the bodies cross and pile up as they fall.
void Placement(int i, int count, Vector3& origin, Quaternion& rotation) {
    // At most 16 ragdolls share a layer, so 64 make four layers. The lower bound of 1 keeps the
    // divisions below valid for a count of zero.
    const int perLayer = std::max(1, std::min(count, 16));
    // Smallest square grid that holds a layer: 4 ragdolls need a side of 2, 16 need 4.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(perLayer))));
    const int layer = i / perLayer, k = i % perLayer;
    const float spacing = 1.1f;
    // Subtracting half of side - 1 centres the grid on zero: a side of 4 gives -1.65, -0.55, 0.55
    // and 1.65.
    const float x = (static_cast<float>(k % side) - 0.5f * static_cast<float>(side - 1)) * spacing;
    const float z = (static_cast<float>(k / side) - 0.5f * static_cast<float>(side - 1)) * spacing;
    const bool turned = layer % 2 == 1;
    // Turned layers swap x and z, so the grid turns along with the bodies. Each layer starts 0.45
    // above the last, which puts layer 3 at 1.85.
    origin = turned ? Vector3(z, 0.5f + 0.45f * static_cast<float>(layer), x)
                    : Vector3(x, 0.5f + 0.45f * static_cast<float>(layer), z);
    // Lying down: the body's up (head) along z, or along x on turned layers; arms in the other axis.
    rotation =
        engine::math::AngleAxis(turned ? 90.0f : 0.0f, {0, 1, 0}) * engine::math::AngleAxis(90.0f, {1, 0, 0});
    origin -= rotation * Vector3(0, 1.0f, 0);  // the pelvis sits at `origin`
    origin += rotation * Vector3(0, 1.0f, 0) * 0.0f;
}

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

// Same frame construction as the engine's joints.
btMatrix3x3 BasisFrom(btVector3 x, btVector3 y) {
    x.normalize();
    // Removes the part of y that lies along x, so the axes end up perpendicular: x (1,0,0) with y
    // (1,1,0) leaves (0,1,0). The two inputs must not be parallel, or nothing is left to
    // normalize.
    y = y - x * x.dot(y);
    y.normalize();
    const btVector3 z = x.cross(y);
    // btMatrix3x3 takes its elements row by row, so this order makes x, y and z the columns.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// Converts a drag into Bullet's damping, the fraction of velocity lost per second. Bullet scales
// velocity by (1 - damping)^step, which with this formula comes to 1 / (1 + drag * step) for each
// step. A drag of 0.05 gives a damping of about 0.0488 and a factor of 1 / 1.001 per step.
float Damping(float drag) {
    return drag <= 0 ? 0 : std::clamp(1.0f - std::pow(1.0f + drag * kStep, -1.0f / kStep), 0.0f, 1.0f);
}

// ---------------------------------------------------------------- bare Bullet

struct BareWorld {
    // Declaration order matters: the world holds pointers to the four objects above it, and
    // members are destroyed in reverse. The owning containers come later still, so joints go
    // before bodies and bodies before their shapes.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::unique_ptr<btCollisionObject> floor;

    explicit BareWorld(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        // The engine adds bodies, then static colliders, then joints: the same order here keeps the
        // two simulations alike.
        std::vector<std::array<btRigidBody*, 11>> ragdolls(static_cast<size_t>(count));
        for (int r = 0; r < count; ++r) {
            Vector3 origin;
            Quaternion rotation;
            Placement(r, count, origin, rotation);
            auto& part = ragdolls[static_cast<size_t>(r)];
            for (int i = 0; i < 11; ++i) {
                const Part& p = kParts[i];
                // For the pelvis, 0.45 - 2 * 0.15 leaves a cylinder of 0.15. The clamp turns a
                // capsule shorter than its two caps into a sphere.
                const float cylinder = std::max(0.0f, p.height - 2 * p.radius);
                if (p.direction == 0) {
                    shapes.push_back(std::make_unique<btCapsuleShapeX>(p.radius, cylinder));
                } else {
                    shapes.push_back(std::make_unique<btCapsuleShape>(p.radius, cylinder));
                }
                btVector3 inertia;
                shapes.back()->calculateLocalInertia(p.mass, inertia);
                // No motion state is passed, so poses are read straight from the body's world
                // transform.
                btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shapes.back().get(), inertia);
                // Subtracting the pelvis position puts the pelvis exactly at origin and the other
                // parts around it, all with the same rotation.
                info.m_startWorldTransform =
                    btTransform(Bt(rotation), Bt(origin + rotation * (p.position - kParts[0].position)));
                auto body = std::make_unique<btRigidBody>(info);
                body->setDamping(Damping(0), Damping(kAngularDrag));
                body->setFriction(std::sqrt(kFriction));
                body->setRestitution(0);
                // Bullet lets a body doze only while its speed is strictly below the threshold, so
                // zero keeps it awake.
                body->setSleepingThresholds(gSleep, gSleep);
                world.addRigidBody(body.get());
                // The raw pointer lets the joint loop find bodies by part index; ownership moves
                // to the bodies vector on the next line.
                part[i] = body.get();
                bodies.push_back(std::move(body));
            }
        }
        // Bullet takes half extents, so this is the engine side's 200 x 1 x 200 box. Centred at y
        // -0.5, its top lies at y 0.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)));
        floor = std::make_unique<btCollisionObject>();
        floor->setCollisionShape(shapes.back().get());
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        floor->setFriction(std::sqrt(kFriction));
        floor->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(floor.get());
        for (auto& part : ragdolls) {
            for (const JointSpec& j : kJoints) {
                btRigidBody& a = *part[j.child];
                btRigidBody& b = *part[kParts[j.child].parent];
                // Bullet's hinge turns about the z axis of its frame. btPlaneSpace1 returns two
                // directions perpendicular to the hinge axis whose cross product is that axis, so
                // it becomes z. The other joints need the twist axis as x and the swing axis as y.
                const btMatrix3x3 basis = j.hinge ? [&] {
                    btVector3 x, y;
                    btPlaneSpace1(Bt(j.axis).normalized(), x, y);
                    return BasisFrom(x, y);
                }()
                                                  : BasisFrom(Bt(j.axis), Bt(j.swingAxis));
                // Parts have no rotation of their own within the ragdoll, so a plain subtraction
                // gives the pivot in the child's space. For the spine, 1.15 - 1.35 puts it 0.2
                // below the centre.
                const btTransform fa(basis, Bt(j.pivot - kParts[j.child].position));
                // The same frame carried through world space into the parent's space. Both frames
                // coincide at the start, so the joint begins with no error to correct.
                const btTransform fb = b.getWorldTransform().inverse() * a.getWorldTransform() * fa;
                btTypedConstraint* c = nullptr;
                if (j.hinge) {
                    auto* h = new btHingeConstraint(a, b, fa, fb, false);
                    h->setLimit(j.low * engine::math::Deg2Rad, j.high * engine::math::Deg2Rad);
                    c = h;
                } else {
                    auto* d = new btGeneric6DofSpring2Constraint(a, b, fa, fb, RO_XYZ);
                    // Equal lower and upper limits lock an axis, so the pivot can't slide and only
                    // the angles below stay free.
                    d->setLinearLowerLimit(btVector3(0, 0, 0));
                    d->setLinearUpperLimit(btVector3(0, 0, 0));
                    // The middle angle of an XYZ rotation order becomes singular at 90 degrees, so
                    // swing1 is kept below that. The table's largest value is 70, so the clamp has
                    // no effect on it.
                    const float s1 = std::min(j.swing1, 89.0f) * engine::math::Deg2Rad,
                                s2 = j.swing2 * engine::math::Deg2Rad;
                    // x carries the twist with its own low and high; y and z carry the two swings,
                    // symmetric about zero.
                    d->setAngularLowerLimit(btVector3(j.low * engine::math::Deg2Rad, -s1, -s2));
                    d->setAngularUpperLimit(btVector3(j.high * engine::math::Deg2Rad, s1, s2));
                    c = d;
                }
                // True turns off collisions between the two linked bodies. Neighbours overlap at
                // their joints: the upper leg reaches up to 0.91 while the pelvis reaches down to
                // 0.85, and contacts there would fight the joint.
                world.addConstraint(c, true);
                joints.emplace_back(c);
            }
        }
    }
    // Everything is taken out of the world while it still exists, joints first because they refer
    // to the bodies. The world outlives the containers and doesn't own their contents, so it would
    // otherwise be left with pointers to deleted objects.
    ~BareWorld() {
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
        world.removeCollisionObject(floor.get());
    }
    // With zero substeps allowed, Bullet skips its own time accumulator and advances by exactly
    // the step it is given.
    void Step() { world.stepSimulation(kStep, 0, kStep); }
    float LowestY() const {
        // Measures the centres of the parts, not their surfaces, so a resting pile gives a value
        // above the floor.
        float y = 1e9f;
        for (const auto& b : bodies)
            y = std::min(y, b->getWorldTransform().getOrigin().y());
        if (std::getenv("PHYSICS_BENCH_DEBUG")) {
            int asleep = 0;
            for (const auto& b : bodies)
                asleep += b->getActivationState() == ISLAND_SLEEPING;
            std::fprintf(stderr, "bare: %d of %zu asleep, %d manifolds\n", asleep, bodies.size(),
                         dispatcher.getNumManifolds());
        }
        return y;
    }
};

// ---------------------------------------------------------------- through the engine

struct EngineWorld {
    engine::Runtime runtime;
    // Borrowed pointers in the order ragdoll by ragdoll, part by part, matching BareWorld::bodies.
    std::vector<engine::Transform*> parts;

    explicit EngineWorld(int count) {
        using namespace engine;
        runtime.CreateScene("ragdolls");
        // The fixed step equals the frame time that Step passes to Tick, so frames and physics
        // steps advance at the same rate.
        runtime.GetTime().fixedDeltaTime = kStep;
        PhysicsSettings settings;
        settings.sleepLinearVelocity = settings.sleepAngularVelocity = gSleep;
        runtime.AddSubsystem<PhysicsWorld>(settings);
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        for (int r = 0; r < count; ++r) {
            Vector3 origin;
            Quaternion rotation;
            Placement(r, count, origin, rotation);
            // The root has no Rigidbody; it only carries the pose from Placement, which the parts
            // below take over.
            GameObject* root = GameObject::Create("Ragdoll");
            root->transform()->SetPositionAndRotation(origin, rotation);
            GameObject* part[11];
            for (int i = 0; i < 11; ++i) {
                const Part& p = kParts[i];
                GameObject* go = GameObject::Create(p.name);
                go->transform()->SetParent(p.parent < 0 ? root->transform() : part[p.parent]->transform(),
                                           false);
                // Positions in the table are in ragdoll space, so the parent's is subtracted: the
                // spine sits 1.35 - 1.0 = 0.35 above the pelvis. The pelvis itself gets zero and
                // lands on the root.
                const Vector3 parentAt = p.parent < 0 ? kParts[0].position : kParts[p.parent].position;
                go->transform()->SetLocalPosition(p.position - parentAt);
                auto* rb = go->AddComponent<Rigidbody>();
                rb->SetMass(p.mass);
                rb->SetAngularDrag(kAngularDrag);
                auto* capsule = go->AddComponent<CapsuleCollider>();
                capsule->SetDirection(p.direction);
                capsule->SetRadius(p.radius);
                capsule->SetHeight(p.height);
                capsule->SetFriction(kFriction);
                part[i] = go;
                parts.push_back(go->transform());
            }
            for (const JointSpec& j : kJoints) {
                GameObject* child = part[j.child];
                Rigidbody* parentBody = part[kParts[j.child].parent]->GetComponent<Rigidbody>();
                // The same child-space pivot that the bare builder puts into its joint frame.
                const Vector3 anchor = j.pivot - kParts[j.child].position;
                if (j.hinge) {
                    auto* h = child->AddComponent<HingeJoint>();
                    h->SetAnchor(anchor);
                    h->SetAxis(j.axis);
                    h->SetUseLimits(true);
                    h->SetLimits({j.low, j.high});
                    h->SetConnectedBody(parentBody);
                } else {
                    auto* c = child->AddComponent<CharacterJoint>();
                    c->SetAnchor(anchor);
                    c->SetAxis(j.axis);
                    c->SetSwingAxis(j.swingAxis);
                    c->SetTwistLimits(j.low, j.high);
                    c->SetSwingLimits(j.swing1, j.swing2);
                    c->SetConnectedBody(parentBody);
                }
            }
        }
        runtime.GetSubsystem<PhysicsWorld>()->Flush();  // built before the clock starts, as bare Bullet is
    }
    void Step() { runtime.Tick(kStep); }
    float LowestY() const {
        float y = 1e9f;
        for (const auto* t : parts)
            y = std::min(y, t->Position().y);
        if (std::getenv("PHYSICS_BENCH_DEBUG")) {
            int asleep = 0;
            for (const auto* t : parts)
                asleep += t->gameObject()->GetComponent<engine::Rigidbody>()->IsSleeping();
            std::fprintf(stderr, "engine: %d of %zu asleep, %lld steps, %d manifolds\n", asleep, parts.size(),
                         static_cast<long long>(runtime.GetTime().physicsStepCount),
                         engine::PhysicsWorld::Current()->ManifoldCount());
        }
        return y;
    }
};

// Both worlds step side by side in short alternating runs, so load on the machine falls on both alike.
struct Paired {
    // Seconds of stepping summed over all chunks, excluding construction.
    double engine = 0, bare = 0;
    float lowestEngine = 0, lowestBare = 0;
};

// Both worlds are built before the first clock reading, so setup cost stays out of the totals.
Paired RunPaired(int count, int steps, bool engineFirst) {
    using Clock = std::chrono::steady_clock;
    BareWorld bare(count);
    EngineWorld eng(count);
    Paired r;
    constexpr int kChunk = 25;
    for (int done = 0; done < steps; done += kChunk) {
        // The last chunk may be shorter: 1010 steps make 40 chunks of 25 and one of 10.
        const int n = std::min(kChunk, steps - done);
        for (int side = 0; side < 2; ++side) {
            // With engineFirst the engine takes side 0 and bare Bullet side 1; otherwise they
            // swap.
            const bool runEngine = (side == 0) == engineFirst;
            const auto start = Clock::now();
            for (int i = 0; i < n; ++i) {
                if (runEngine) {
                    eng.Step();
                } else {
                    bare.Step();
                }
            }
            const double t = std::chrono::duration<double>(Clock::now() - start).count();
            (runEngine ? r.engine : r.bare) += t;
        }
        // Runs outside the timed sections, every fourth chunk. The returned heights are dropped;
        // the calls are made for the debug lines they print when PHYSICS_BENCH_DEBUG is also set.
        if (std::getenv("PHYSICS_BENCH_TRACE") && done % 100 == 0) {
            eng.LowestY();
            bare.LowestY();
        }
    }
    r.lowestEngine = eng.LowestY();
    r.lowestBare = bare.LowestY();
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 1000, repeat = 5;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--steps" && i + 1 < argc) {
            steps = std::atoi(argv[++i]);
        } else if (a == "--sleep") {
            // Takes effect because the worlds are built only after all arguments have been read.
            gSleep = 0.1f;
        } else if (a == "--repeat" && i + 1 < argc) {
            repeat = std::atoi(argv[++i]);
        } else {
            counts.push_back(std::atoi(a.c_str()));
        }
    }
    if (counts.empty()) counts = {1, 4, 16, 64};
    if (std::getenv("PHYSICS_BENCH_COMPARE")) {
        // Comparison mode steps one ragdoll 400 times in each world and returns without timing
        // anything.
        BareWorld b(1);
        EngineWorld e(1);
        for (int i = 0; i < 400; ++i) {
            b.Step();
            e.Step();
            float worst = 0;
            for (size_t k = 0; k < 11; ++k) {
                const btVector3 pb = b.bodies[k]->getWorldTransform().getOrigin();
                const Vector3 pe = e.parts[k]->Position();
                // The largest distance between the centres of matching parts at this step.
                worst = std::max(worst, (pb - Bt(pe)).length());
            }
            if (i < 5 || i % 50 == 0) std::fprintf(stderr, "step %d: largest difference %g\n", i + 1, worst);
        }
        return 0;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    for (int n : counts) {
        std::vector<double> ratios;
        double bestEngine = 1e30, bestBare = 1e30;
        Paired last;
        for (int r = 0; r < repeat; ++r) {
            // Even repeats start with bare Bullet and odd ones with the engine, so neither always
            // benefits from going first.
            last = RunPaired(n, steps, r % 2 == 1);
            // The ratio is taken within a pair, whose halves ran under similar load, and only then
            // is the median picked.
            ratios.push_back(last.engine / last.bare);
            // The two minima may come from different repeats, so their quotient need not equal any
            // ratio in the list.
            bestEngine = std::min(bestEngine, last.engine);
            bestBare = std::min(bestBare, last.bare);
        }
        std::sort(ratios.begin(), ratios.end());
        // Five repeats pick index 2; an even number picks the upper of the two middle values.
        const double median = ratios[ratios.size() / 2];
        std::printf("ragdolls %d engine/bare %.3f\n", n, median);
        // Details go to stderr, which leaves one plain line per count on stdout for scripts.
        std::fprintf(stderr,
                     "  N=%d: best engine %.3f ms/step, best bare %.3f ms/step; ratios %.3f..%.3f over %d "
                     "paired runs of %d "
                     "steps; lowest part y %.2f / %.2f\n",
                     n, 1e3 * bestEngine / steps, 1e3 * bestBare / steps, ratios.front(), ratios.back(),
                     repeat, steps, last.lowestEngine, last.lowestBare);
        // Piped output is normally held in a buffer, so this makes each result appear before the
        // next, longer run begins.
        std::fflush(stdout);
    }
    return 0;
}

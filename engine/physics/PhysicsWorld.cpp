#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PairKeySet.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeCache.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <unordered_map>
#include <vector>

// Bullet's time a body must rest before it sleeps, and the distance within
// which touching pairs keep their contacts (library-wide settings).
extern btScalar gDeactivationTime;
extern btScalar gContactBreakingThreshold;

namespace engine {

using bullet::FromBt;
using bullet::Pose;
using bullet::ToBt;

namespace {

using namespace physics_tuning;

// One collision object per object: a rigid body when the object has an enabled
// Rigidbody, otherwise a static object made of its colliders.
struct Entry {
    Object* object = nullptr; // valid while anything below is registered
    std::vector<Collider*> colliders;
    Rigidbody* body = nullptr;

    std::unique_ptr<btCollisionObject> co;
    std::vector<std::shared_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;
    btTransform offset = btTransform::getIdentity(); // body frame in the object's frame
    bool dynamic = false;                            // a simulated, non-kinematic body
    bool resting = false;                            // a dynamic body held as a fixed one
    bool sheet = false;                              // far thinner than it is wide
    uint64_t movedAtStep = 0;       // the step in which its transform last moved it
    uint64_t coveredAtStep = 0;     // the last step in which something lay on it
    uint64_t onFixedAtStep = 0;     // the last step in which it lay on something fixed
    float pressedStillFor = 0;      // seconds it has lain still under something
    uint64_t supportsAtStep = 0;    // the step in which its supports were counted
    int supports = 0;               // the bodies it lay on in that step
    uint64_t touchedHeldAtStep = 0; // the last step in which it touched a held body
    // Its motion as the last step began, for the speed of the touches it made in it.
    btVector3 velocityBefore{0, 0, 0};
    btVector3 spinBefore{0, 0, 0};

    // The pose last read from or written to the object.
    Vector3 lastPosition{0};
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 lastScale{1};
    int lastLayer = 0;
    uint64_t lastStamp = 0; // the transform's world stamp when that pose was read
    bool dirty = false;
};

Vector3 SafeScale(const Vector3& s) {
    auto f = [](float v) { return std::max(std::fabs(v), 1e-4f); };
    return {f(s.x), f(s.y), f(s.z)};
}

int LayerOf(const btCollisionObject* o) {
    return std::clamp(o->getUserIndex(), 0, 31);
}

bool HeldAtRest(const btCollisionObject* o) {
    const auto* e = static_cast<const Entry*>(o->getUserPointer());
    return e && e->resting;
}

// Pairs are made only between layers that collide, never between two objects
// that do not move by simulation, but for a body held at rest and a kinematic
// one, which wakes it when it moves into it.
struct PairFilter : btOverlapFilterCallback {
    const uint32_t* masks = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() &&
            !(HeldAtRest(a) && b->isKinematicObject()) &&
            !(HeldAtRest(b) && a->isKinematicObject()))
            return false;
        return (masks[LayerOf(a)] >> LayerOf(b)) & 1u;
    }
};

// Bullet's own solver, holding each body to its limits where the step's
// velocities are settled, so that they hold during the step and after it:
// the spin (pushes and contacts included) and the split-impulse push that
// moves bodies out of deep overlaps without leaving them any velocity.
class LimitingSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override {
        for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
            btSolverBody& b = m_tmpSolverBodyPool[i];
            const Rigidbody* rb = Settings(b.m_originalBody);
            if (!rb) continue;
            // The spin the body leaves the step with: its own, the contacts'
            // change and this step's torque.
            const btVector3 settled = b.m_angularVelocity + b.m_deltaAngularVelocity;
            const btVector3 spin = settled + b.m_externalTorqueImpulse;
            if (spin.length() > rb->MaxAngularVelocity())
                b.m_externalTorqueImpulse =
                    spin * (rb->MaxAngularVelocity() / spin.length()) - settled;
            const btScalar push = b.m_pushVelocity.length();
            if (push > rb->MaxDepenetrationVelocity())
                b.m_pushVelocity *= rb->MaxDepenetrationVelocity() / push;
        }
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                                  info);
    }

private:
    static const Rigidbody* Settings(const btRigidBody* body) {
        if (!body) return nullptr;
        const auto* e = static_cast<const Entry*>(body->getUserPointer());
        return e ? e->body : nullptr;
    }
};

// A body whose box (of the given half sides) is thinner than a set share of
// its middle side: a sheet, such as paper or a card, rather than a plate.
bool IsSheet(const btVector3& half) {
    const btScalar thinnest = half[half.minAxis()], widest = half[half.maxAxis()];
    const btScalar middle = half.x() + half.y() + half.z() - thinnest - widest;
    return thinnest < SheetThinness * middle;
}

// Whether two boxes lie apart: their bounding spheres, or the boxes along one
// of their six face normals (with a pile's pairs, nearly always along one of
// them when they are apart at all).
bool BoxesApart(const btCollisionObject& a, const btCollisionObject& b) {
    const btVector3 ha =
        static_cast<const btBoxShape*>(a.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 hb =
        static_cast<const btBoxShape*>(b.getCollisionShape())->getHalfExtentsWithMargin();
    const btVector3 d = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    const btScalar reachSquared =
        ha.length2() + hb.length2() + 2 * btSqrt(ha.length2() * hb.length2());
    if (d.length2() > reachSquared) return true;
    const btMatrix3x3& ra = a.getWorldTransform().getBasis();
    const btMatrix3x3& rb = b.getWorldTransform().getBasis();
    const btMatrix3x3 r = ra.transposeTimes(rb); // b's axes in a's frame
    const btVector3 da = d * ra;                 // the centres' offset in a's frame
    for (int i = 0; i < 3; ++i) {
        const btScalar reach =
            ha[i] + hb[0] * btFabs(r[i][0]) + hb[1] * btFabs(r[i][1]) + hb[2] * btFabs(r[i][2]);
        if (btFabs(da[i]) > reach) return true;
    }
    const btVector3 db = d * rb;
    for (int j = 0; j < 3; ++j) {
        const btScalar reach =
            hb[j] + ha[0] * btFabs(r[0][j]) + ha[1] * btFabs(r[1][j]) + ha[2] * btFabs(r[2][j]);
        if (btFabs(db[j]) > reach) return true;
    }
    return false;
}

// Bullet's narrow phase runs the box test on every pair whose bounds overlap,
// and a pile of tilted pieces has ten such pairs for every one in touch, each
// with a manifold that the islands and the solver then go through as well. A
// pair of boxes apart, with no contact kept from before, would come out of
// that test with nothing: such a pair passes a cheaper test instead and
// gives up its manifold until the boxes come near again.
bool EmptyOrNone(btCollisionAlgorithm* algorithm) {
    if (!algorithm) return true;
    thread_local btManifoldArray manifolds;
    manifolds.resize(0);
    algorithm->getAllContactManifolds(manifolds);
    return manifolds.size() == 1 && manifolds[0]->getNumContacts() == 0;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        b->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        EmptyOrNone(pair.m_algorithm) && BoxesApart(*a, *b)) {
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    uint32_t layerMask;
    bool hitTriggers;
    int childIndex = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!((layerMask >> LayerOf(o)) & 1u)) return false;
        if (!hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
};

} // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    LimitingSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
    ShapeCache shapes;
    uint32_t masks[32];

    std::vector<std::unique_ptr<Entry>> entries; // in the order they were made
    std::unordered_map<const Object*, Entry*> byObject;
    std::vector<Entry*> dirty;
    std::vector<Entry*> woken; // kept to spare an allocation each step
    // The simulated bodies, held or not, in the order of the entries: the
    // passes over bodies alone skip the static colliders (a finished pile of
    // pieces whose bodies were removed). Found again by each look at the
    // transforms, which visits every entry anyway.
    std::vector<Entry*> bodies;
    uint64_t steps = 0; // physics steps taken
    bool holdAtRest = true;
    int holdBudget = HoldFromBodies; // simulated bodies the world simulates whole
    bool overBudget = false;         // whether bodies coming to rest are held now

    std::vector<Impact> impacts;
    // The keys of the pairs in touch after the last step, and of the ones
    // found in this one; kept from step to step to spare the allocations.
    PairKeySet touching, touchingNow;
    // The manifolds with contacts after this step, in the dispatcher's order,
    // found once for the passes that read them; good until a body leaves the
    // world (waking one does), which frees its manifolds.
    std::vector<const btPersistentManifold*> inTouch;

    Impl() {
        std::fill(std::begin(masks), std::end(masks), LayerMask::All);
        filter.masks = masks;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Static colliders get their bounds refreshed only when they move.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = SolverIterations;
        // Overlaps are pushed apart by split impulse, which leaves no velocity
        // behind, rather than by a velocity.
        world.getSolverInfo().m_splitImpulse = true;
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = -SplitImpulseFrom;
        gDeactivationTime = SleepAfter;
        gContactBreakingThreshold = ContactDistance;
        gDbvtMargin = BroadphaseMargin;
    }

    ~Impl() {
        for (auto& e : entries)
            RemoveFromWorld(*e);
    }

    Entry& EntryFor(Object& object) {
        auto it = byObject.find(&object);
        if (it != byObject.end()) return *it->second;
        auto owned = std::make_unique<Entry>();
        owned->object = &object;
        Entry* e = owned.get();
        entries.push_back(std::move(owned));
        byObject[&object] = e;
        return *e;
    }

    void MarkDirty(Entry& e) {
        if (e.dirty) return;
        e.dirty = true;
        dirty.push_back(&e);
    }

    void Flush() {
        if (dirty.empty()) return;
        auto list = std::move(dirty);
        dirty.clear();
        // Taking an object out of the world costs a pass over every pair there
        // is, and only moving bodies have pairs: those go first, so that a
        // thousand pieces leaving at once find fewer pairs at each one.
        std::stable_partition(list.begin(), list.end(), [](const Entry* e) {
            return e->co && e->dynamic && !e->resting && e->co->isActive();
        });
        for (Entry* e : list) {
            e->dirty = false;
            Rebuild(*e);
        }
        std::erase_if(entries, [&](const std::unique_ptr<Entry>& e) {
            bool unused = e->colliders.empty() && !e->body;
            if (unused) byObject.erase(e->object);
            return unused;
        });
    }

    void RemoveFromWorld(Entry& e) {
        if (!e.co) return;
        world.removeCollisionObject(e.co.get());
        e.co.reset();
        e.compound.reset();
        e.shapes.clear();
        e.empty.reset();
    }

    btCollisionShape* BuildShape(Entry& e, const Vector3& scale) {
        e.offset.setIdentity();
        if (e.colliders.empty()) {
            e.empty = std::make_unique<btEmptyShape>();
            return e.empty.get();
        }
        if (e.colliders.size() == 1) {
            // The body's frame sits at the collider's centre, so that it turns about it.
            Collider& c = *e.colliders.front();
            e.shapes.push_back(shapes.Get(c.Shape(scale)));
            e.offset.setOrigin(ToBt(c.Center() * scale));
            return e.shapes.back().get();
        }
        e.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(e.colliders.size()));
        for (Collider* c : e.colliders) {
            e.shapes.push_back(shapes.Get(c->Shape(scale)));
            btTransform local = btTransform::getIdentity();
            local.setOrigin(ToBt(c->Center() * scale));
            e.compound->addChildShape(local, e.shapes.back().get());
        }
        return e.compound.get();
    }

    void Rebuild(Entry& e) {
        Vector3 keepV{0}, keepW{0};
        bool keep = false;
        if (e.co && e.dynamic && e.body) {
            auto* old = static_cast<btRigidBody*>(e.co.get());
            keepV = FromBt(old->getLinearVelocity());
            keepW = FromBt(old->getAngularVelocity());
            keep = true;
        }
        RemoveFromWorld(e);
        e.dynamic = false;
        e.resting = false;
        e.sheet = false;
        e.velocityBefore = e.spinBefore = btVector3(0, 0, 0);
        if (e.colliders.empty() && !e.body) return;

        Transform& t = e.object->transform();
        e.lastPosition = t.Position();
        e.lastRotation = t.Rotation();
        e.lastScale = t.LossyScale();
        e.lastStamp = t.WorldStamp();
        e.lastLayer = e.object->layer;
        btCollisionShape* shape = BuildShape(e, SafeScale(e.lastScale));
        btTransform pose = Pose(e.lastPosition, e.lastRotation) * e.offset;

        bool allTriggers =
            !e.colliders.empty() && std::all_of(e.colliders.begin(), e.colliders.end(),
                                                [](auto* c) { return c->IsTrigger(); });

        if (e.body) {
            Rigidbody& rb = *e.body;
            bool kinematic = rb.IsKinematic();
            float mass = kinematic ? 0.0f : rb.Mass();
            btVector3 inertia(0, 0, 0);
            if (!kinematic) {
                if (e.colliders.empty())
                    inertia = btVector3(1, 1, 1) * (0.1f * mass);
                else
                    shape->calculateLocalInertia(mass, inertia);
            }
            rb.inertia_ = FromBt(inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = pose;
            info.m_linearDamping = 1.0f - std::exp(-rb.Drag());
            info.m_angularDamping = 1.0f - std::exp(-rb.AngularDrag());
            info.m_linearSleepingThreshold = SleepLinear;
            info.m_angularSleepingThreshold = SleepAngular;
            auto body = std::make_unique<btRigidBody>(info);
            if (!rb.UseGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            if (kinematic) {
                body->setCollisionFlags(body->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
                body->setActivationState(DISABLE_DEACTIVATION);
            } else {
                body->setLinearVelocity(ToBt(keep ? keepV : rb.velocity_));
                body->setAngularVelocity(ToBt(keep ? keepW : rb.angularVelocity_));
                // Thin pieces falling fast must not pass through each other:
                // swept once a step moves them by 1.5 times their thickness,
                // less than it takes to clear a piece as thick as they are.
                btVector3 lo, hi;
                shape->getAabb(btTransform::getIdentity(), lo, hi);
                btVector3 half = (hi - lo) * 0.5f;
                float thin = std::max(half[half.minAxis()], 1e-3f);
                body->setCcdMotionThreshold(thin * 3);
                body->setCcdSweptSphereRadius(thin * 0.8f);
                e.sheet = IsSheet(half);
            }
            e.co = std::move(body);
            e.dynamic = !kinematic;
            if (allTriggers)
                e.co->setCollisionFlags(e.co->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
            SetUser(e);
            world.addRigidBody(static_cast<btRigidBody*>(e.co.get()));
            rb.body_ = static_cast<btRigidBody*>(e.co.get());
            return;
        }
        auto co = std::make_unique<btCollisionObject>();
        co->setCollisionShape(shape);
        co->setWorldTransform(pose);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        co->setCollisionFlags(flags);
        // At rest: the world then leaves its bounds alone each step and the
        // broadphase moves it into its tree of fixed objects, so that a pile of
        // static colliders costs nothing until one of them is moved.
        co->setActivationState(ISLAND_SLEEPING);
        e.co = std::move(co);
        SetUser(e);
        world.addCollisionObject(e.co.get());
    }

    void SetUser(Entry& e) {
        e.co->setUserPointer(&e);
        e.co->setUserIndex(std::clamp(e.object->layer, 0, 31));
    }

    // Takes along the bodies and static colliders of objects moved since the
    // last look, and lists the simulated bodies for the step.
    void FollowTransforms() {
        bodies.clear();
        for (auto& owned : entries) {
            Entry& e = *owned;
            if (!e.co) continue;
            Follow(e);
            if (e.dynamic) bodies.push_back(&e);
        }
    }

    // Takes along the body or static collider of an object moved since the last look.
    void Follow(Entry& e) {
        Transform& t = e.object->transform();
        // Most entries are pieces lying still: one look at the stamp each.
        const uint64_t stamp = t.WorldStamp();
        if (stamp == e.lastStamp && e.object->layer == e.lastLayer) return;
        e.lastStamp = stamp;
        if (e.object->layer != e.lastLayer && !e.body) {
            Rebuild(e); // a resting static collider finds its pairs again when added
            return;
        }
        if (e.object->layer != e.lastLayer) {
            e.lastLayer = e.object->layer;
            SetUser(e);
            if (e.co->getBroadphaseHandle())
                world.getPairCache()->cleanProxyFromPairs(e.co->getBroadphaseHandle(), &dispatcher);
            if (e.dynamic) Wake(e);
        }
        if (t.LossyScale() != e.lastScale) {
            Rebuild(e); // shapes are shared by size, so a new size is a new shape
            return;
        }
        Vector3 p = t.Position();
        Quaternion q = t.Rotation();
        if (p == e.lastPosition && q == e.lastRotation) return;
        e.lastPosition = p;
        e.lastRotation = q;
        e.movedAtStep = steps + 1; // the coming step
        if (e.dynamic) Wake(e);
        btTransform pose = Pose(p, q) * e.offset;
        e.co->setWorldTransform(pose);
        e.co->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(e.co.get());
    }

    void ApplyPushes() {
        for (Entry* listed : bodies) {
            Entry& e = *listed;
            Rigidbody& rb = *e.body;
            auto* body = static_cast<btRigidBody*>(e.co.get());
            bool pushed = rb.force_ != Vector3(0) || rb.torque_ != Vector3(0) ||
                          rb.velocityChange_ != Vector3(0) || rb.angularImpulse_ != Vector3(0) ||
                          rb.angularVelocityChange_ != Vector3(0);
            if (!pushed) continue;
            Wake(e);
            body->applyCentralForce(ToBt(rb.force_));
            body->applyTorque(ToBt(rb.torque_));
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(rb.velocityChange_));
            body->setAngularVelocity(body->getAngularVelocity() +
                                     body->getInvInertiaTensorWorld() * ToBt(rb.angularImpulse_) +
                                     ToBt(rb.angularVelocityChange_));
            rb.force_ = rb.torque_ = rb.velocityChange_ = rb.angularImpulse_ =
                rb.angularVelocityChange_ = Vector3(0);
        }
    }

    // A piece that lands on a pile joins the pile's island, and Bullet lets an
    // island sleep only once all of it rests: while pieces keep landing, every
    // piece of the pile would stay awake and be tested against its neighbours
    // on every step. So a body that has rested as long as Bullet asks before
    // sleeping (it wants to sleep, its island does not let it) is held as a
    // fixed object: no mass, out of the islands, and after two steps in the
    // broadphase's tree of fixed objects, where no pairs of fixed objects are
    // made. It is simulated again once it is pushed, moved or changed, once a
    // contact pushes it hard, or once a kinematic body moves into it.
    void Rest(Entry& e) {
        auto* body = static_cast<btRigidBody*>(e.co.get());
        world.removeRigidBody(body);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setMassProps(0, btVector3(0, 0, 0)); // which also marks it static
        body->updateInertiaTensor();
        e.resting = true; // before it is added: the pair filter asks
        e.pressedStillFor = 0;
        world.addRigidBody(body); // asleep, as every static body is added
    }

    void Wake(Entry& e) {
        auto* body = static_cast<btRigidBody*>(e.co.get());
        if (e.resting) {
            world.removeRigidBody(body);
            body->setMassProps(e.body->Mass(), ToBt(e.body->inertia_));
            body->updateInertiaTensor();
            e.resting = false;
            world.addRigidBody(body);
        }
        body->activate(true);
    }

    static uint64_t PairKey(const btCollisionObject* a, const btCollisionObject* b) {
        auto ia = reinterpret_cast<uintptr_t>(a), ib = reinterpret_cast<uintptr_t>(b);
        if (ia > ib) std::swap(ia, ib);
        return uint64_t(ia) * 0x9E3779B97F4A7C15ull ^ uint64_t(ib);
    }

    // Of the simulated bodies: every other entry's motion stays zero (see Rebuild).
    void NoteMotionBefore() {
        for (Entry* listed : bodies) {
            Entry& e = *listed;
            const btRigidBody* body = btRigidBody::upcast(e.co.get());
            const bool moving = e.dynamic && !e.resting && body && body->isActive();
            e.velocityBefore = moving ? body->getLinearVelocity() : btVector3(0, 0, 0);
            e.spinBefore = moving ? body->getAngularVelocity() : btVector3(0, 0, 0);
        }
    }

    // How fast a point of an object moved as the step began.
    static btVector3 PointVelocity(const btCollisionObject* o, const Entry& e,
                                   const btVector3& point) {
        return e.velocityBefore + e.spinBefore.cross(point - o->getWorldTransform().getOrigin());
    }

    // The pairs touching now that were not touching after the step before, with
    // the speed at which they closed along the contact as the step began (the
    // solver's impulse would tell only what it took in this step).
    void CollectImpacts() {
        FindManifoldsInTouch();
        touchingNow.Clear();
        for (const btPersistentManifold* found : inTouch) {
            const btPersistentManifold& m = *found;
            const btCollisionObject* a = m.getBody0();
            const btCollisionObject* b = m.getBody1();
            const uint64_t key = PairKey(a, b);
            touchingNow.Insert(key);
            if (touching.Contains(key)) continue;
            const auto* ea = static_cast<const Entry*>(a->getUserPointer());
            const auto* eb = static_cast<const Entry*>(b->getUserPointer());
            if (!ea || !eb || !(ea->dynamic || eb->dynamic)) continue;
            float speed = 0;
            btVector3 point(0, 0, 0);
            for (int k = 0; k < m.getNumContacts(); ++k) {
                const btManifoldPoint& p = m.getContactPoint(k);
                const btVector3 at = p.getPositionWorldOnB();
                const btVector3 closing = PointVelocity(a, *ea, at) - PointVelocity(b, *eb, at);
                // The normal points from b to a: a closing pair moves against it.
                speed = std::max(speed, float(-closing.dot(p.m_normalWorldOnB)));
                point += at;
            }
            impacts.push_back(
                {ea->object, eb->object, speed, FromBt(point / btScalar(m.getNumContacts()))});
        }
        std::swap(touching, touchingNow);
    }

    void FindManifoldsInTouch() {
        inTouch.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            if (m->getNumContacts() > 0) inTouch.push_back(m);
        }
    }

    // Whether the contacts of a manifold wake the body held at rest in it.
    bool WakesRestingBody(const btPersistentManifold& m, const Entry& resting,
                          const btCollisionObject* other) const {
        const auto* mover = static_cast<const Entry*>(other->getUserPointer());
        if (mover && mover->movedAtStep == steps) return true;
        float push = 0; // over all the points of the contact
        for (int i = 0; i < m.getNumContacts(); ++i)
            push += m.getContactPoint(i).getAppliedImpulse();
        return push > resting.body->Mass() * (resting.sheet ? SheetWakeSpeed : WakeSpeed);
    }

    void WakeHitBodies() {
        woken.clear();
        for (const btPersistentManifold* found : inTouch) {
            const btPersistentManifold& m = *found;
            auto* a = static_cast<Entry*>(m.getBody0()->getUserPointer());
            auto* b = static_cast<Entry*>(m.getBody1()->getUserPointer());
            if (a && a->resting && WakesRestingBody(m, *a, m.getBody1())) woken.push_back(a);
            if (b && b->resting && WakesRestingBody(m, *b, m.getBody0())) woken.push_back(b);
        }
        // Only now: waking a body takes it out of the world, and its manifolds with it.
        for (Entry* e : woken)
            if (e->resting) Wake(*e);
        if (!woken.empty()) FindManifoldsInTouch();
    }

    // What lies on what (the contacts whose normal is near the vertical), and
    // which moving bodies touch held ones.
    void NoteCoveredBodies() {
        for (const btPersistentManifold* found : inTouch) {
            const btPersistentManifold& m = *found;
            auto* a = static_cast<Entry*>(m.getBody0()->getUserPointer());
            auto* b = static_cast<Entry*>(m.getBody1()->getUserPointer());
            if (!a || !b) continue;
            if (a->resting && b->dynamic) b->touchedHeldAtStep = steps;
            if (b->resting && a->dynamic) a->touchedHeldAtStep = steps;
            const btScalar up = m.getContactPoint(0).m_normalWorldOnB.y(); // from b to a
            if (up > LiesOnFrom) LiesOn(*a, *b);
            if (up < -LiesOnFrom) LiesOn(*b, *a);
        }
    }

    void LiesOn(Entry& upper, Entry& lower) const {
        lower.coveredAtStep = steps;
        if (upper.supportsAtStep != steps) {
            upper.supportsAtStep = steps;
            upper.supports = 0;
        }
        ++upper.supports;
        if (lower.resting || !lower.dynamic) upper.onFixedAtStep = steps;
    }

    // While few bodies are simulated the world simulates them all as the
    // full simulation does, in its solver passes, and holds none: that costs
    // little, and the held rules shape a small pile less well. Once there are
    // more than the budget, bodies coming to rest are held, solved in the held
    // passes, until the bodies fall well under the budget again; those held
    // by then stay held (letting them all go at once would cost a spike).
    void HoldOverBudget() {
        const auto simulated = bodies.size();
        if (simulated > static_cast<size_t>(holdBudget))
            overBudget = true;
        else if (simulated <= static_cast<size_t>(holdBudget * HoldReleaseShare))
            overBudget = false;
        world.getSolverInfo().m_numIterations =
            overBudget ? HeldSolverIterations : SolverIterations;
    }

    void RestStillBodies(float step) {
        for (Entry* listed : bodies) {
            Entry& e = *listed;
            if (!e.dynamic || e.resting) continue;
            if (e.touchedHeldAtStep == steps) GiveToHeld(e);
            if (!overBudget) {
                e.pressedStillFor = 0;
                continue;
            }
            const bool still = e.co->getActivationState() == WANTS_DEACTIVATION;
            if (still || PressedStill(e, step)) Rest(e);
        }
    }

    // The motion a held body would have taken from a piece touching it.
    static void GiveToHeld(Entry& e) {
        auto* body = static_cast<btRigidBody*>(e.co.get());
        body->setLinearVelocity(body->getLinearVelocity() * (1 - HeldContactDamping));
        body->setAngularVelocity(body->getAngularVelocity() * (1 - HeldContactDamping));
    }

    // A body with others lying on it is held in place by their weight, and
    // the turning it shows there is the solver's jitter under that weight,
    // which would keep it, and the whole pile it is part of, awake for as
    // long as pieces keep landing on top. It rests once it has lain slow
    // enough, in a settled pose, under something for as long as a free body
    // must be still.
    bool PressedStill(Entry& e, float step) const {
        const auto* body = static_cast<const btRigidBody*>(e.co.get());
        const bool slow = body->getLinearVelocity().length() < SleepLinear &&
                          body->getAngularVelocity().length() < CoveredSleepAngular;
        const bool pressed = e.coveredAtStep == steps && e.onFixedAtStep == steps;
        e.pressedStillFor = pressed && slow && Settled(e) ? e.pressedStillFor + step : 0;
        return e.pressedStillFor >= SleepAfter;
    }

    // Flat (one of its axes near the vertical: a box on a face) or leaning on
    // more than one body, as a piece comes to rest in a full simulation. A
    // sheet in a pile settles flat on the one under it: held leaning on two,
    // or tilted as a thicker piece may be, sheets would pile up with gaps
    // under them that the full simulation's pile closes as it settles.
    bool Settled(const Entry& e) const {
        static const btScalar flat = btCos(SettledTilt * SIMD_RADS_PER_DEG);
        static const btScalar flatSheet = btCos(SheetSettledTilt * SIMD_RADS_PER_DEG);
        const btMatrix3x3& basis = e.co->getWorldTransform().getBasis();
        const btScalar upright =
            std::max({btFabs(basis[1][0]), btFabs(basis[1][1]), btFabs(basis[1][2])});
        if (e.sheet) return upright >= flatSheet;
        if (upright >= flat) return true;
        return e.supportsAtStep == steps && e.supports >= LeansOnAtLeast;
    }

    void WriteBack(float step) {
        for (Entry* listed : bodies) {
            Entry& e = *listed;
            if (!e.dynamic || !e.co->isActive()) continue;
            btTransform pose = e.co->getWorldTransform() * e.offset.inverse();
            Transform& t = e.object->transform();
            t.SetPosition(FromBt(pose.getOrigin()));
            t.SetRotation(glm::normalize(FromBt(pose.getRotation())));
            KeepAwakeIfPushedOut(e, t, step);
            // What the transform reports, so that only a real move elsewhere looks like one.
            e.lastPosition = t.Position();
            e.lastRotation = t.Rotation();
            e.lastStamp = t.WorldStamp();
        }
    }

    // A body moved out of an overlap by split impulse has no velocity to show
    // for it; it must not count as resting (and stop halfway) while it moves.
    static void KeepAwakeIfPushedOut(Entry& e, const Transform& t, float step) {
        const float moved = glm::length(t.Position() - e.lastPosition);
        const float dot = std::min(1.0f, std::fabs(glm::dot(t.Rotation(), e.lastRotation)));
        const float turned = 2 * std::acos(dot);
        if (moved > SleepLinear * step || turned > SleepAngular * step) e.co->activate(true);
    }

    void Unregister(Entry& e, Rigidbody& rb) {
        if (e.body != &rb) return;
        // Keep its last velocity, should it be enabled again.
        if (rb.body_) {
            rb.velocity_ = FromBt(rb.body_->getLinearVelocity());
            rb.angularVelocity_ = FromBt(rb.body_->getAngularVelocity());
        }
        rb.body_ = nullptr;
        e.body = nullptr;
        e.dynamic = false; // its velocity is not to be carried into the static collider
        MarkDirty(e);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float step) {
    Impl& m = *impl_;
    m.Flush();
    m.FollowTransforms();
    if (m.holdAtRest) m.HoldOverBudget();
    m.ApplyPushes();
    m.NoteMotionBefore();
    // One step of exactly the fixed step: the engine does the accumulating.
    m.world.stepSimulation(step, 0, step);
    ++m.steps;
    m.CollectImpacts();
    m.WriteBack(step);
    m.WakeHitBodies();
    if (!m.holdAtRest) return;
    m.NoteCoveredBodies();
    m.RestStillBodies(step);
}

void PhysicsWorld::SetHoldAtRest(bool hold) {
    impl_->holdAtRest = hold;
    impl_->overBudget = false; // found again at the next step
    impl_->world.getSolverInfo().m_numIterations = SolverIterations;
    if (hold) return;
    for (auto& e : impl_->entries)
        if (e->resting) impl_->Wake(*e);
}

bool PhysicsWorld::HoldAtRest() const {
    return impl_->holdAtRest;
}

void PhysicsWorld::SetHoldBudget(int bodies) {
    impl_->holdBudget = std::max(bodies, 0);
}

int PhysicsWorld::HoldBudget() const {
    return impl_->holdBudget;
}

bool PhysicsWorld::HoldingNow() const {
    return impl_->holdAtRest && impl_->overBudget;
}

void PhysicsWorld::EndOfFrame() {
    impl_->impacts.clear();
}

const std::vector<Impact>& PhysicsWorld::Impacts() const {
    return impl_->impacts;
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->world.setGravity(ToBt(g));
    // Bodies take the world's gravity when added; give it to those already there.
    for (auto& e : impl_->entries)
        if (e->dynamic && e->body && e->body->UseGravity()) {
            impl_->Wake(*e);
            static_cast<btRigidBody*>(e->co.get())->setGravity(ToBt(g));
        }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("layer out of range 0..31 in IgnoreLayerCollision");
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore)
            impl_->masks[x] &= ~(1u << y);
        else
            impl_->masks[x] |= 1u << y;
    };
    set(a, b);
    set(b, a);
    // Pairs already made are dropped and found again under the new rule.
    for (auto& e : impl_->entries)
        impl_->MarkDirty(*e);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((impl_->masks[a] >> b) & 1u);
}

uint32_t PhysicsWorld::CollisionMask(int layer) const {
    return layer >= 0 && layer < 32 ? impl_->masks[layer] : 0u;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance,
                                                uint32_t layerMask, bool hitTriggers) {
    Impl& m = *impl_;
    m.Flush();
    m.FollowTransforms();
    if (!(maxDistance > 0) || glm::dot(ray.direction, ray.direction) < 1e-12f) return std::nullopt;
    Vector3 dir = glm::normalize(ray.direction);
    // An endless ray is cut where it leaves the bounds of everything there is,
    // so that the hit distance keeps its precision.
    btVector3 lo, hi;
    m.broadphase.getBroadphaseAabb(lo, hi);
    float exit = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (dir[i] > 0) exit = std::min(exit, (hi[i] - ray.origin[i]) / dir[i]);
        if (dir[i] < 0) exit = std::min(exit, (lo[i] - ray.origin[i]) / dir[i]);
    }
    if (!(exit >= 0)) return std::nullopt;
    float length = std::min(maxDistance, exit + 0.01f);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    RayCallback cb(from, to, layerMask, hitTriggers);
    m.world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;

    auto* e = static_cast<Entry*>(cb.m_collisionObject->getUserPointer());
    RaycastHit hit;
    hit.object = e->object;
    int child = e->colliders.size() > 1 ? cb.childIndex : 0;
    if (!e->colliders.empty())
        hit.collider = e->colliders[std::clamp(child, 0, int(e->colliders.size()) - 1)];
    hit.rigidbody = e->body;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld);
    hit.distance = glm::dot(hit.point - ray.origin, dir);
    return hit;
}

int PhysicsWorld::RigidbodyCount() {
    impl_->Flush();
    int n = 0;
    for (auto& e : impl_->entries)
        n += e->co && e->body ? 1 : 0;
    return n;
}

int PhysicsWorld::CollisionObjectCount() {
    impl_->Flush();
    return impl_->world.getNumCollisionObjects();
}

void PhysicsWorld::Register(Collider& collider) {
    Entry& e = impl_->EntryFor(collider.gameObject());
    e.object = &collider.gameObject();
    if (std::find(e.colliders.begin(), e.colliders.end(), &collider) == e.colliders.end())
        e.colliders.push_back(&collider);
    impl_->MarkDirty(e);
}

void PhysicsWorld::Unregister(Collider& collider) {
    auto it = impl_->byObject.find(&collider.gameObject());
    if (it == impl_->byObject.end()) return;
    std::erase(it->second->colliders, &collider);
    impl_->MarkDirty(*it->second);
}

void PhysicsWorld::Register(Rigidbody& body) {
    Entry& e = impl_->EntryFor(body.gameObject());
    e.object = &body.gameObject();
    if (e.body && e.body != &body) {
        Log::Warning("'" + e.object->name + "' has more than one Rigidbody; the first one counts");
        return;
    }
    e.body = &body;
    impl_->MarkDirty(e);
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    auto it = impl_->byObject.find(&body.gameObject());
    if (it != impl_->byObject.end()) impl_->Unregister(*it->second, body);
}

void PhysicsWorld::WakeUp(Rigidbody& body) {
    auto it = impl_->byObject.find(&body.gameObject());
    if (it == impl_->byObject.end()) return;
    Entry& e = *it->second;
    if (e.body == &body && e.dynamic && e.co) impl_->Wake(e);
}

void PhysicsWorld::Refresh(Object& object) {
    auto it = impl_->byObject.find(&object);
    if (it != impl_->byObject.end()) impl_->MarkDirty(*it->second);
}

} // namespace engine

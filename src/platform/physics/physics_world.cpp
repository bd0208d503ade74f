/*
 * Keeps a Box2D world in step with the scene's rigidbodies, colliders and hinges through one
 * shared Simulation, to which the PhysicsWorld and Physics2D functions forward. Each Step syncs
 * bodies, then colliders, then joints, because the later passes look up the bodies the first one
 * made or enabled. It then runs the solver, copies moved bodies back to their transforms and lets
 * the contact log deliver. The pose stored in each BodyRecord decides the direction: a transform
 * that left it was moved by the scene, a body that left it was moved by the simulation.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_log.h"
#include "platform/physics/hinge_joint_2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody_2d.h"

namespace {
constexpr float kStep = 1.0f / 60.0f;
// Past 8/60 s, about 0.133 s, the steps grow longer instead of more numerous: a frame of 0.4 s
// runs as 8 steps of 0.05 s.
constexpr int kMaxSteps = 8;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kRadians = std::numbers::pi_v<float> / 180;
// Transform and body places closer than this are the same place (float round trips).
constexpr float kPlaceTolerance = 1e-4f;
constexpr float kAngleTolerance = 1e-5f;

// Brings an angle or a difference of angles into -pi to pi, the short way round: 6.1 becomes about
// -0.183.
float WrapRadians(float angle) {
    return std::remainder(angle, 2 * std::numbers::pi_v<float>);
}

struct Pose {
    Vector2 position;
    float angle = 0;  // radians
};

Pose PoseOf(const Transform& transform) {
    const Vector3 position = transform.position();
    return {{position.x, position.y}, transform.eulerAngles().z * kRadians};
}

Pose PoseOf(const b2Body& body) {
    return {{body.GetPosition().x, body.GetPosition().y}, body.GetAngle()};
}

// The angles are compared by their wrapped difference, since a body's angle counts whole turns and
// a transform's need not: 370 and 10 degrees are the same place.
bool SamePlace(const Pose& a, const Pose& b) {
    return std::fabs(a.position.x - b.position.x) <= kPlaceTolerance &&
           std::fabs(a.position.y - b.position.y) <= kPlaceTolerance &&
           std::fabs(WrapRadians(a.angle - b.angle)) <= kAngleTolerance;
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

// Box2D state of one Rigidbody2D. The body belongs to the world, so a record must go no later than
// its body does.
struct BodyRecord {
    b2Body* body = nullptr;
    // Where the transform and the body last agreed.
    Pose synced;
    // A kinematic body travelling to its moved transform during this frame's steps.
    bool following = false;
    // The target and the body's own velocities mean something only while following is set.
    // RunSteps overwrites the velocities for the journey and puts these back afterwards.
    Pose target;
    b2Vec2 ownVelocity;
    float ownAngularVelocity = 0;
    bool freezeRotation = false;
};

struct Material {
    bool trigger = false;
    float density = 0, friction = 0, bounciness = 0;
    bool operator==(const Material&) const = default;
};

// A null body means the collider has no fixtures now, because it is disabled, has no simulated
// body or has an unusable outline. The record itself stays until Forget or Reset, and with it the
// memory of having logged a bad outline.
struct ColliderRecord {
    b2Body* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    // The outline in the body's frame, as the fixtures were made from it.
    std::vector<ColliderPiece> placed;
    Material material;
    bool reportedBadOutline = false;
};

// connected is the body at the other end, which is the ground body for a hinge without a
// connectedBody.
struct JointRecord {
    b2RevoluteJoint* joint = nullptr;
    b2Body* connected = nullptr;
};

// Compares pieces and corners in order, so the same outline listed from another corner counts as
// changed and merely has its fixtures rebuilt.
bool SamePieces(const std::vector<ColliderPiece>& a, const std::vector<ColliderPiece>& b) {
    auto near = [](Vector2 p, Vector2 q) {
        return std::fabs(p.x - q.x) <= kPlaceTolerance && std::fabs(p.y - q.y) <= kPlaceTolerance;
    };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].points.size() != b[i].points.size() || !near(a[i].center, b[i].center) ||
            std::fabs(a[i].radius - b[i].radius) > kPlaceTolerance)
            return false;
        for (size_t k = 0; k < a[i].points.size(); ++k) {
            if (!near(a[i].points[k], b[i].points[k])) return false;
        }
    }
    return true;
}

// Positive when the path from o through a to b turns left: (0,0), (1,0), (0,1) gives 1. Zero means
// the three lie on a line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Box2D takes convex polygons of 3 to 8 corners without near-coincident ones; anything else
// would trip its assertions.
bool UsablePiece(const ColliderPiece& piece) {
    // A piece without points is a circle.
    if (piece.points.empty()) return piece.radius > b2_linearSlop;
    const auto& p = piece.points;
    if (p.size() < 3 || p.size() > b2_maxPolygonVertices) return false;
    float area = 0;
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        const Vector2 c = p[(i + 2) % p.size()];
        const Vector2 d = b - a;
        // Compares squares to spare a root: every edge, the closing one included, must be at least
        // twice b2_linearSlop long.
        if (d.x * d.x + d.y * d.y < 4 * b2_linearSlop * b2_linearSlop) return false;
        const float turn = Cross(a, b, c);
        const int s = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
        // A left turn and a right turn in one outline make it concave. Corners on a straight line
        // have no sign and are let through.
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
        area += a.x * b.y - b.x * a.y;
    }
    // Well above rounding: Box2D refuses a polygon of next to no area.
    constexpr float kLeastArea = 100 * b2_epsilon;
    // The loop summed twice the signed area, positive or negative by winding; a unit square sums
    // to 2 or -2 and has area 1.
    return std::fabs(area) / 2 > kLeastArea;
}

// The world owns all bodies, fixtures and joints, while the maps hold plain pointers to them.
// Whatever destroys a Box2D object must therefore also clear its record, or the next frame would
// use a dead pointer.
class Simulation final : public b2ContactFilter, public b2DestructionListener {
  public:
    void Step(float seconds);
    void Reset();

    b2Body* BodyOf(Rigidbody2D& body);
    b2Body* FindBody(const Rigidbody2D& body) const {
        auto it = bodies_.find(&body);
        return it == bodies_.end() ? nullptr : it->second.body;
    }
    b2RevoluteJoint* FindJoint(const HingeJoint2D& joint) const {
        auto it = joints_.find(&joint);
        return it == joints_.end() ? nullptr : it->second.joint;
    }
    void SetGravity(Vector2 value);
    Vector2 gravity() const { return gravity_; }
    void WakeAll();

    void Forget(Collider& collider);
    void Forget(Rigidbody2D& body);
    void Forget(HingeJoint2D& hinge);

    // Sensors never become Box2D contacts: the contact log finds trigger overlaps itself,
    // between any bodies but two static ones, which Box2D would not report.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return !a->IsSensor() && !b->IsSensor() && b2ContactFilter::ShouldCollide(a, b);
    }
    // Box2D calls this for joints that go down with a destroyed body, not for those passed to
    // DestroyJoint, whose records the callers erase themselves.
    void SayGoodbye(b2Joint* joint) override {
        std::erase_if(joints_, [&](const auto& entry) { return entry.second.joint == joint; });
    }
    void SayGoodbye(b2Fixture* /*fixture*/) override {}

  private:
    b2World& World();
    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void DriveJoints();
    void RunSteps(float seconds);
    void WriteBack();
    static void DropFixtures(ColliderRecord& record);
    void MakeFixtures(Collider& collider, ColliderRecord& record, b2Body& body);
    std::vector<ColliderPiece> Placed(const Collider& collider, const Rigidbody2D& owner) const;
    BodyRecord* SimulatedRecord(const Rigidbody2D* body);

    std::unique_ptr<b2World> world_;
    // A static body without fixtures, at the origin, that holds the far end of hinges with no
    // connectedBody.
    b2Body* ground_ = nullptr;
    Vector2 gravity_ = Physics2D::kDefaultGravity;
    // These maps are keyed by component address, so a component has to be forgotten before it
    // dies; otherwise a new one at the same address would inherit its record.
    std::unordered_map<const Rigidbody2D*, BodyRecord> bodies_;
    std::unordered_map<const Collider*, ColliderRecord> colliders_;
    std::unordered_map<const HingeJoint2D*, JointRecord> joints_;
    ContactLog contacts_;
};

Simulation& S() {
    // Never destroyed: components may still leave it while the program exits.
    static auto* simulation = new Simulation;
    return *simulation;
}

// Makes the world on first use with the gravity set by then. The filter and listeners go in before
// any scene body exists, so they miss no contact.
b2World& Simulation::World() {
    if (!world_) {
        world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
        world_->SetContactFilter(this);
        world_->SetDestructionListener(this);
        world_->SetContactListener(&contacts_);
        b2BodyDef def;
        ground_ = world_->CreateBody(&def);
    }
    return *world_;
}

// Destroying the world frees its bodies, fixtures and joints together, so the records are simply
// cleared. The next call to World builds a fresh one.
void Simulation::Reset() {
    bodies_.clear();
    colliders_.clear();
    joints_.clear();
    contacts_.Clear();
    world_.reset();
    ground_ = nullptr;
    gravity_ = Physics2D::kDefaultGravity;
}

void Simulation::SetGravity(Vector2 value) {
    gravity_ = value;
    // Without a world the value just waits in gravity_, and World passes it on when it makes one.
    if (!world_) return;
    world_->SetGravity({value.x, value.y});
    // Resting bodies would not notice.
    WakeAll();
}

void Simulation::WakeAll() {
    if (!world_) return;
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext())
        body->SetAwake(true);
}

// Returns the existing body as it is, without syncing its settings. A new one starts with no
// fixtures; SyncColliders adds them in the next Step.
b2Body* Simulation::BodyOf(Rigidbody2D& body) {
    auto it = bodies_.find(&body);
    if (it != bodies_.end()) return it->second.body;
    BodyRecord record;
    // Seeding synced with the starting pose keeps the next SyncBodies from taking the new body for
    // one the scene has moved.
    record.synced = PoseOf(body.transform());
    record.freezeRotation = body.freezeRotation;
    b2BodyDef def;
    def.type = ToBox2D(body.bodyType);
    def.position = {record.synced.position.x, record.synced.position.y};
    def.angle = record.synced.angle;
    def.gravityScale = body.gravityScale;
    def.linearDamping = body.drag;
    def.angularDamping = body.angularDrag;
    def.fixedRotation = body.freezeRotation;
    def.enabled = body.gameObject().activeInHierarchy();
    // Leads from the Box2D body back to its component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&body);
    record.body = World().CreateBody(&def);
    return bodies_.emplace(&body, record).first->second.body;
}

// Null for no rigidbody, for one without a body yet and for a disabled body. The colliders, joints
// and write-back all use this as their test for being simulated, which is why SyncBodies must set
// the enabled state first.
BodyRecord* Simulation::SimulatedRecord(const Rigidbody2D* body) {
    if (body == nullptr) return nullptr;
    auto it = bodies_.find(body);
    if (it == bodies_.end() || !it->second.body->IsEnabled()) return nullptr;
    return &it->second;
}

void Simulation::SyncBodies() {
    for (Rigidbody2D* rigidbody : Rigidbody2D::all()) {
        const bool simulated = rigidbody->gameObject().activeInHierarchy();
        // An inactive object that never had a body gets none. One that had keeps it disabled, so
        // its record is still there when the object comes back.
        if (!simulated && !FindBody(*rigidbody)) continue;
        BodyOf(*rigidbody);
        BodyRecord& record = bodies_.at(rigidbody);
        b2Body& body = *record.body;
        // Disabling drops the body's contacts; the contact log reports their ends.
        if (body.IsEnabled() != simulated) body.SetEnabled(simulated);
        if (!simulated) continue;
        const b2BodyType type = ToBox2D(rigidbody->bodyType);
        if (body.GetType() != type) body.SetType(type);
        body.SetGravityScale(rigidbody->gravityScale);
        body.SetLinearDamping(rigidbody->drag);
        body.SetAngularDamping(rigidbody->angularDrag);
        // Changing fixed rotation makes Box2D zero the spin and recompute the mass, so it is
        // passed on only when the component's value has changed.
        if (record.freezeRotation != rigidbody->freezeRotation) {
            record.freezeRotation = rigidbody->freezeRotation;
            body.SetFixedRotation(rigidbody->freezeRotation);
        }
        const Pose now = PoseOf(rigidbody->transform());
        // The scene has not moved the transform since the last agreement, so the body keeps its
        // own pose and the solver its undisturbed state.
        if (SamePlace(now, record.synced)) continue;
        // A kinematic body is not teleported: RunSteps gives it the velocity that reaches the
        // target within the frame, so that it pushes and carries what it touches. With a frame of
        // zero seconds the journey waits, and the velocities saved here are still its own.
        if (type == b2_kinematicBody) {
            record.following = true;
            record.target = now;
            record.ownVelocity = body.GetLinearVelocity();
            record.ownAngularVelocity = body.GetAngularVelocity();
        } else {
            body.SetTransform({now.position.x, now.position.y}, now.angle);
            body.SetAwake(true);
            // Bodies resting on a moved static body would sleep on in mid-air.
            for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
                edge->other->SetAwake(true);
            record.synced = now;
        }
    }
}

// Expresses the collider's outline in the frame of its body, going from collider to world and from
// there to body. With the body at (2, 0) and a child collider at (3, 0) with scale 2, neither
// turned, the local point (1, 0) lies at (5, 0) in the world and at (3, 0) in the body's frame.
std::vector<ColliderPiece> Simulation::Placed(const Collider& collider,
                                              const Rigidbody2D& owner) const {
    // The body's frame is its object's place and turn, without scale; the collider's own
    // matrix carries every scale between.
    const Pose frame = PoseOf(owner.transform());
    const Matrix4x4 toBody = Matrix4x4::TRS({frame.position.x, frame.position.y, 0},
                                            {0, 0, frame.angle / kRadians}, Vector3::one())
                                 .AffineInverse() *
                             collider.transform().localToWorldMatrix();
    auto place = [&](Vector2 p) {
        const Vector3 q = toBody.MultiplyPoint({p.x, p.y, 0});
        return Vector2{q.x, q.y};
    };
    const auto length = [](Vector3 v) { return std::sqrt(v.x * v.x + v.y * v.y); };
    // A circle has to stay a circle, so its radius follows the larger of the two axis scales:
    // radius 0.5 under scale (2, 1) becomes 1.
    const float scale = std::max(length(toBody.MultiplyVector({1, 0, 0})),
                                 length(toBody.MultiplyVector({0, 1, 0})));
    std::vector<ColliderPiece> pieces = collider.Pieces();
    for (ColliderPiece& piece : pieces) {
        for (Vector2& point : piece.points) point = place(point);
        piece.center = place(piece.center);
        piece.radius *= scale;
    }
    return pieces;
}

// Needs record.body to be alive still, so it has to run before that body is destroyed. placed and
// material stay behind, but the null body forces a rebuild when the collider is next simulated.
void Simulation::DropFixtures(ColliderRecord& record) {
    for (b2Fixture* fixture : record.fixtures) record.body->DestroyFixture(fixture);
    record.fixtures.clear();
    record.body = nullptr;
}

// Expects a record without fixtures whose placed pieces have all passed UsablePiece, since
// polygon.Set asserts on bad corners. Each piece becomes one fixture; CreateFixture copies the
// shape, so the local shapes may go out of scope.
void Simulation::MakeFixtures(Collider& collider, ColliderRecord& record, b2Body& body) {
    record.body = &body;
    for (const ColliderPiece& piece : record.placed) {
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef def;
        if (piece.points.empty()) {
            circle.m_p = {piece.center.x, piece.center.y};
            circle.m_radius = piece.radius;
            def.shape = &circle;
        } else {
            std::vector<b2Vec2> corners;
            for (Vector2 point : piece.points) corners.push_back({point.x, point.y});
            polygon.Set(corners.data(), static_cast<int32>(corners.size()));
            def.shape = &polygon;
        }
        def.isSensor = record.material.trigger;
        def.density = record.material.density;
        def.friction = record.material.friction;
        def.restitution = record.material.bounciness;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
        record.fixtures.push_back(body.CreateFixture(&def));
    }
}

void Simulation::SyncColliders() {
    for (Collider* collider : Collider::all()) {
        // A disabled collider is treated like one without a body: its fixtures go, its record
        // stays.
        const Rigidbody2D* owner =
            collider->isActiveAndEnabled() ? collider->attachedRigidbody() : nullptr;
        BodyRecord* body = SimulatedRecord(owner);
        auto it = colliders_.find(collider);
        if (body == nullptr) {
            if (it != colliders_.end() && it->second.body) DropFixtures(it->second);
            continue;
        }
        ColliderRecord& record = it != colliders_.end() ? it->second : colliders_[collider];
        // Enlisted once, along with the making of the record; Forget undoes both.
        if (it == colliders_.end()) contacts_.Enlist(*collider);
        std::vector<ColliderPiece> placed = Placed(*collider, *owner);
        const Material material{collider->isTrigger, collider->density, collider->friction,
                                collider->bounciness};
        // An unchanged collider on the same body costs only the comparison. New density, friction
        // or bounciness is set on the existing fixtures, which keeps their contacts, while a new
        // outline, body or trigger flag rebuilds them.
        if (record.body == body->body && SamePieces(placed, record.placed)) {
            if (material == record.material) continue;
            if (material.trigger == record.material.trigger) {
                record.material = material;
                for (b2Fixture* fixture : record.fixtures) {
                    fixture->SetDensity(material.density);
                    fixture->SetFriction(material.friction);
                    fixture->SetRestitution(material.bounciness);
                }
                // Box2D does not update a body's mass on SetDensity alone.
                body->body->ResetMassData();
                continue;
            }
        }
        if (record.body) DropFixtures(record);
        record.placed = std::move(placed);
        record.material = material;
        // One unusable piece leaves out the whole collider. As its record has no body, the outline
        // is tested again every frame and joins in once it is usable, but the error is logged only
        // once per record.
        if (!std::all_of(record.placed.begin(), record.placed.end(), UsablePiece)) {
            if (!record.reportedBadOutline)
                Debug::LogError("The collider of " + collider->gameObject().name +
                                " is left out of the physics: its outline is not a convex shape "
                                "of some size");
            record.reportedBadOutline = true;
            continue;
        }
        MakeFixtures(*collider, record, *body->body);
    }
}

void Simulation::SyncJoints() {
    for (HingeJoint2D* hinge : HingeJoint2D::all()) {
        Rigidbody2D* own = hinge->GetComponent<Rigidbody2D>();
        BodyRecord* body = hinge->isActiveAndEnabled() ? SimulatedRecord(own) : nullptr;
        Rigidbody2D* other = hinge->connectedBody.get();
        BodyRecord* connected = other ? SimulatedRecord(other) : nullptr;
        // No connectedBody means the ground. A connectedBody that is not being simulated gives
        // null, and then there is no joint at all.
        b2Body* to = other ? (connected ? connected->body : nullptr) : ground_;
        auto it = joints_.find(hinge);
        // A joint cannot change its bodies, so it is destroyed when either end is gone or
        // different, and made anew below if both ends are there.
        if (it != joints_.end() &&
            (body == nullptr || to == nullptr || it->second.connected != to ||
             it->second.joint->GetBodyB() != body->body)) {
            World().DestroyJoint(it->second.joint);
            joints_.erase(it);
            it = joints_.end();
        }
        // A joint that still fits is left alone, so the anchor is read only when one is made.
        if (body == nullptr || to == nullptr || it != joints_.end()) continue;
        const Vector3 anchor =
            hinge->transform().TransformPoint({hinge->anchor.x, hinge->anchor.y, 0});
        b2RevoluteJointDef def;
        // Initialize takes the anchor in world space and the present angle between the bodies as
        // the joint's zero. Limits and the spring's target therefore count from the pose at the
        // time of making.
        def.Initialize(to, body->body, {anchor.x, anchor.y});
        auto* joint = static_cast<b2RevoluteJoint*>(World().CreateJoint(&def));
        joints_[hinge] = {joint, to};
    }
}

void Simulation::DriveJoints() {
    for (auto& [hinge, record] : joints_) {
        b2RevoluteJoint& joint = *record.joint;
        joint.EnableLimit(hinge->useLimits);
        // Box2D asserts that the lower limit does not exceed the upper, so a smaller max is raised
        // to min: 30 and 10 become 30 and 30.
        if (hinge->useLimits)
            joint.SetLimits(hinge->limits.min * kRadians,
                            std::max(hinge->limits.min, hinge->limits.max) * kRadians);
        // The spring is a motor whose speed is proportional to the distance from the target, and
        // it takes precedence over useMotor. With stiffness 4, angle 30 and target 10 it turns at
        // -80 degrees per second, with at most maxTorque behind it.
        if (hinge->useSpring) {
            const float off = joint.GetJointAngle() / kRadians - hinge->spring.targetAngle;
            joint.EnableMotor(true);
            joint.SetMotorSpeed(-hinge->spring.stiffness * off * kRadians);
            joint.SetMaxMotorTorque(hinge->spring.maxTorque);
        } else {
            joint.EnableMotor(hinge->useMotor);
            joint.SetMotorSpeed(hinge->motor.motorSpeed * kRadians);
            joint.SetMaxMotorTorque(hinge->motor.maxMotorTorque);
        }
    }
}

void Simulation::RunSteps(float seconds) {
    const int steps =
        std::clamp(static_cast<int>(std::ceil(seconds / kStep - 1e-3f)), 1, kMaxSteps);
    const float step = seconds / static_cast<float>(steps);
    for (auto& [rigidbody, record] : bodies_) {
        if (!record.following) continue;
        b2Body& body = *record.body;
        const Pose from = PoseOf(body);
        // The velocity spreads the way over the whole frame, not over one step: 0.5 units in 0.02
        // s makes 25 units per second.
        body.SetLinearVelocity({(record.target.position.x - from.position.x) / seconds,
                                (record.target.position.y - from.position.y) / seconds});
        // A moving velocity also keeps the body awake: asleep, its contacts would stop.
        body.SetAngularVelocity(WrapRadians(record.target.angle - from.angle) / seconds);
    }
    for (int i = 0; i < steps; ++i) {
        // Set before each step, not once per frame, so that the spring's speed follows the angle
        // the last step left.
        DriveJoints();
        World().Step(step, kVelocityIterations, kPositionIterations);
    }
    for (auto& [rigidbody, record] : bodies_) {
        if (!record.following) continue;
        b2Body& body = *record.body;
        // Land exactly on the transform, keeping the body's angle continuous.
        const float angle = body.GetAngle() + WrapRadians(record.target.angle - body.GetAngle());
        // The angle passed on keeps its whole turns: from 6.2 to a target of 0.1 it becomes about
        // 6.383, not 0.1.
        body.SetTransform({record.target.position.x, record.target.position.y}, angle);
        body.SetLinearVelocity(record.ownVelocity);
        body.SetAngularVelocity(record.ownAngularVelocity);
        // The transform is already at the target, so recording it as agreed leaves WriteBack
        // nothing to write for this body.
        record.synced = record.target;
        record.following = false;
    }
}

void Simulation::WriteBack() {
    for (Rigidbody2D* rigidbody : Rigidbody2D::all()) {
        BodyRecord* record = SimulatedRecord(rigidbody);
        if (record == nullptr || record->body->GetType() == b2_staticBody) continue;
        const Pose pose = PoseOf(*record->body);
        // synced stays as it was for a tiny move, so slow drift adds up against it and is written
        // once it exceeds the tolerance.
        if (SamePlace(pose, record->synced)) continue;
        Transform& transform = rigidbody->transform();
        // The simulation knows only x, y and the turn about z; the transform's depth and its other
        // two angles are kept.
        transform.SetPosition({pose.position.x, pose.position.y, transform.position().z});
        Vector3 euler = transform.eulerAngles();
        euler.z = pose.angle / kRadians;
        transform.SetEulerAngles(euler);
        // Without this the next SyncBodies would take the simulation's own move for one made by
        // the scene.
        record->synced = pose;
    }
}

void Simulation::Step(float seconds) {
    // With no bodies, no rigidbodies and nothing for the contact log, not even a world is made.
    if (bodies_.empty() && Rigidbody2D::all().empty() && !contacts_.HasWork()) return;
    World();
    SyncBodies();
    SyncColliders();
    SyncJoints();
    // A frame of zero seconds still syncs the components, finds triggers and delivers contacts,
    // but nothing moves.
    if (seconds > 0) {
        RunSteps(seconds);
        WriteBack();
    }
    contacts_.FindTriggers(*world_);
    // Comes last because callbacks may destroy components, and a Forget erases from the maps that
    // the passes above walk through.
    contacts_.Deliver();
}

void Simulation::Forget(Collider& collider) {
    auto it = colliders_.find(&collider);
    if (it == colliders_.end()) return;
    if (it->second.body) DropFixtures(it->second);
    colliders_.erase(it);
    contacts_.Discharge(collider);
}

// Destroying a body frees its fixtures and joints, so the records pointing at them are cleared
// first. Collider records survive without a body and get fixtures again if their collider finds
// another one.
void Simulation::Forget(Rigidbody2D& rigidbody) {
    auto it = bodies_.find(&rigidbody);
    if (it == bodies_.end()) return;
    b2Body* body = it->second.body;
    for (auto& entry : colliders_) {
        if (entry.second.body == body) DropFixtures(entry.second);
    }
    std::erase_if(joints_, [&](const auto& entry) {
        return entry.second.connected == body || entry.second.joint->GetBodyB() == body;
    });
    // Destroys the joints on it too.
    world_->DestroyBody(body);
    bodies_.erase(it);
}

// Finds no record when the joint already went with one of its bodies, so it is not destroyed
// twice.
void Simulation::Forget(HingeJoint2D& hinge) {
    auto it = joints_.find(&hinge);
    if (it == joints_.end()) return;
    world_->DestroyJoint(it->second.joint);
    joints_.erase(it);
}
}  // namespace

void PhysicsWorld::Step(float deltaSeconds) {
    S().Step(deltaSeconds);
}
void PhysicsWorld::Reset() {
    S().Reset();
}
b2Body* PhysicsWorld::BodyOf(Rigidbody2D& body) {
    return S().BodyOf(body);
}
b2Body* PhysicsWorld::FindBody(const Rigidbody2D& body) {
    return S().FindBody(body);
}
b2RevoluteJoint* PhysicsWorld::FindJoint(const HingeJoint2D& joint) {
    return S().FindJoint(joint);
}
void PhysicsWorld::WakeAll() {
    S().WakeAll();
}
void PhysicsWorld::Forget(Collider& collider) {
    S().Forget(collider);
}
void PhysicsWorld::Forget(Rigidbody2D& body) {
    S().Forget(body);
}
void PhysicsWorld::Forget(HingeJoint2D& joint) {
    S().Forget(joint);
}

// Neither reading nor setting the gravity makes a world.
Vector2 Physics2D::gravity() {
    return S().gravity();
}
void Physics2D::SetGravity(Vector2 value) {
    S().SetGravity(value);
}

/*
 * Reads and drives the Box2D body that PhysicsWorld finds for a component. Getters ask FindBody
 * and, when there is no body, answer with zero, false or the transform's own value. Setters,
 * forces and WakeUp go through BodyOf and use its result directly. Each component is also listed
 * in one shared registry from its construction to its destruction.
 */
#include "platform/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "platform/physics/physics_world.h"
#include "platform/transform.h"

namespace {
// Degrees in one radian: values leaving Box2D are multiplied by it and values going in are
// divided, so 180 degrees go in as pi.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// The vector is never freed, so a body destroyed late in program shutdown can still erase itself
// from it.
std::vector<Rigidbody2D*>& Registry() {
    static auto* bodies = new std::vector<Rigidbody2D*>;
    return *bodies;
}
}  // namespace

Rigidbody2D::Rigidbody2D() {
    Registry().push_back(this);
}

Rigidbody2D::~Rigidbody2D() {
    std::erase(Registry(), this);
    PhysicsWorld::Forget(*this);
}

const std::vector<Rigidbody2D*>& Rigidbody2D::all() {
    return Registry();
}

Vector2 Rigidbody2D::velocity() const {
    const b2Body* body = PhysicsWorld::FindBody(*this);
    return body ? Vector2{body->GetLinearVelocity().x, body->GetLinearVelocity().y} : Vector2{};
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    PhysicsWorld::BodyOf(*this)->SetLinearVelocity({value.x, value.y});
}

float Rigidbody2D::angularVelocity() const {
    const b2Body* body = PhysicsWorld::FindBody(*this);
    return body ? body->GetAngularVelocity() * kDegrees : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    PhysicsWorld::BodyOf(*this)->SetAngularVelocity(degreesPerSecond / kDegrees);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body& body = *PhysicsWorld::BodyOf(*this);
    if (mode == ForceMode2D::Impulse) {
        // The flag wakes a sleeping body; without it Box2D would ignore the push.
        body.ApplyLinearImpulseToCenter({force.x, force.y}, true);
    } else {
        body.ApplyForceToCenter({force.x, force.y}, true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body& body = *PhysicsWorld::BodyOf(*this);
    if (mode == ForceMode2D::Impulse) {
        body.ApplyAngularImpulse(torque, true);
    } else {
        body.ApplyTorque(torque, true);
    }
}

Vector2 Rigidbody2D::position() const {
    if (const b2Body* body = PhysicsWorld::FindBody(*this))
        return {body->GetPosition().x, body->GetPosition().y};
    const Vector3 at = transform().position();
    return {at.x, at.y};
}

float Rigidbody2D::rotation() const {
    const b2Body* body = PhysicsWorld::FindBody(*this);
    return body ? body->GetAngle() * kDegrees : transform().eulerAngles().z;
}

float Rigidbody2D::mass() const {
    const b2Body* body = PhysicsWorld::FindBody(*this);
    return body ? body->GetMass() : 0;
}

bool Rigidbody2D::IsSleeping() const {
    const b2Body* body = PhysicsWorld::FindBody(*this);
    return body != nullptr && !body->IsAwake();
}

void Rigidbody2D::WakeUp() {
    PhysicsWorld::BodyOf(*this)->SetAwake(true);
}

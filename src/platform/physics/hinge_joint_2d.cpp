/*
 * Keeps a list of live hinge joints and reads their angle and speed from the Box2D joint that
 * PhysicsWorld finds for them.
 */
#include "platform/physics/hinge_joint_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <numbers>

#include "platform/physics/physics_world.h"

namespace {
// Box2D measures in radians: pi / 2 times this factor is 90.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

std::vector<HingeJoint2D*>& Registry() {
    // Never freed, so joints destroyed at program exit can still remove themselves.
    static auto* joints = new std::vector<HingeJoint2D*>;
    return *joints;
}
}  // namespace

HingeJoint2D::HingeJoint2D() {
    Registry().push_back(this);
}

HingeJoint2D::~HingeJoint2D() {
    std::erase(Registry(), this);
    PhysicsWorld::Forget(*this);
}

const std::vector<HingeJoint2D*>& HingeJoint2D::all() {
    return Registry();
}

float HingeJoint2D::jointAngle() const {
    const b2RevoluteJoint* joint = PhysicsWorld::FindJoint(*this);
    // No Box2D joint may exist yet, hence the 0.
    return joint ? joint->GetJointAngle() * kDegrees : 0;
}

float HingeJoint2D::jointSpeed() const {
    const b2RevoluteJoint* joint = PhysicsWorld::FindJoint(*this);
    return joint ? joint->GetJointSpeed() * kDegrees : 0;
}

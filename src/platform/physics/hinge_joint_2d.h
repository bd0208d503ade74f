#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/ref.h"

class Rigidbody2D;

struct JointAngleLimits2D {
    // Degrees, counter-clockwise, relative to the angle the joint was made at.
    float min = 0;
    float max = 0;
};

struct JointMotor2D {
    float motorSpeed = 0;  // degrees per second
    float maxMotorTorque = 10000.0f;
};

// Box2D's revolute joint has no spring; this one drives the motor at a speed proportional to
// the angle's distance from targetAngle, with a bounded torque: a flap pushed aside swings back.
// The torque bounds how hard it fights a push: with too much for the flap's small rotational
// inertia it comes back at once, rigid.
struct JointSpring2D {
    float stiffness = 10.0f;  // degrees per second per degree off the target
    float maxTorque = 1;
    float targetAngle = 0;
};

// Pins the Rigidbody2D on this object to connectedBody (or, when that is null, to the world) at
// anchor, a point in this object's space; the body can only turn about it. The joint is made at
// the physics step after both bodies exist, at the angle they then have. The limits, the motor
// and the spring are read at every step; the spring, when on, drives the motor.
class HingeJoint2D : public Behaviour {
  public:
    HingeJoint2D();
    ~HingeJoint2D() override;

    Ref<Rigidbody2D> connectedBody;
    Vector2 anchor;
    bool useLimits = false;
    JointAngleLimits2D limits;
    bool useMotor = false;
    JointMotor2D motor;
    bool useSpring = false;
    JointSpring2D spring;

    // Degrees from the angle the joint was made at, and degrees per second; 0 before it exists.
    float jointAngle() const;
    float jointSpeed() const;

    static const std::vector<HingeJoint2D*>& all();
};

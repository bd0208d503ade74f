#pragma once

class b2Body;
class b2RevoluteJoint;
class Collider;
class HingeJoint2D;
class Rigidbody2D;

// The engine side of the 2D simulation on Box2D: the components' Box2D bodies, shapes and joints,
// made, moved and dropped to match the scene. The engine loop calls Step once per frame after
// input and before Start / Update:
// 1. bodies, shapes and joints are brought in line with the components and their transforms;
// 2. the simulation runs the frame's time in steps of at most 1/60 s;
// 3. transforms follow the bodies that move on their own;
// 4. the contact callbacks of the frame are called, after the simulation and outside Box2D,
//    so that they may move, hide or destroy objects; an object marked for destruction and a
//    destroyed collider get no more of them.
namespace PhysicsWorld {
void Step(float deltaSeconds);
// Drops the whole simulation and restores the default gravity (shutdown, tests).
void Reset();

// The Box2D body of a Rigidbody2D, made at once when asked for; FindBody makes none.
b2Body* BodyOf(Rigidbody2D& body);
b2Body* FindBody(const Rigidbody2D& body);
b2RevoluteJoint* FindJoint(const HingeJoint2D& joint);
void WakeAll();

// Components going away.
void Forget(Collider& collider);
void Forget(Rigidbody2D& body);
void Forget(HingeJoint2D& joint);
}  // namespace PhysicsWorld

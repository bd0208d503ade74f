#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"

enum class RigidbodyType2D { Static, Kinematic, Dynamic };
enum class ForceMode2D { Force, Impulse };

// A body of the 2D simulation (Box2D); its shapes are the colliders on its object and below it
// (see Collider). Who moves whom:
// - Static and Kinematic bodies follow their transforms. A kinematic body whose transform was
//   moved since the last step travels there during the step with the matching velocity, so it
//   pushes dynamic bodies and its contacts go on (it is kept awake). A kinematic body left alone
//   moves by its own velocity, and its transform follows.
// - Dynamic bodies move under gravity, forces and contacts, and their transforms follow them
//   after every step; setting the transform of one places it there.
// A body on a hidden object leaves the simulation until the object is shown again. Positions
// and angles are world x, y and rotation about z (degrees, counter-clockwise); the world uses
// the game's units (one unit = 64 view pixels), so gravity (0, -9.81) is units per second
// squared. The fields are read at every physics step.
class Rigidbody2D : public Component {
  public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    // Linear and angular damping, per second.
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    Vector2 velocity() const;
    void SetVelocity(Vector2 value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // At the centre of mass; a force acts over the next step, an impulse at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    Vector2 position() const;
    float rotation() const;
    float mass() const;
    bool IsSleeping() const;
    void WakeUp();

    static const std::vector<Rigidbody2D*>& all();
};

#pragma once

#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"
#include "platform/physics/ray.h"

class Rigidbody2D;

// One convex piece of a collider's outline in its object's own x-y plane: a polygon (three or
// more points, either winding) or, when points is empty, a circle.
struct ColliderPiece {
    std::vector<Vector2> points;
    Vector2 center;
    float radius = 0;
};

// Every collider is a flat outline in its object's x-y plane; there is one kind of collider for
// both of the engine's uses:
// - Picking: pointer presses and Physics::Raycast / Physics2D::OverlapPoint hit any active,
//   enabled collider, triggers included.
// - Simulation: when the object or an ancestor carries a Rigidbody2D, the collider is also a
//   shape of the nearest such body in the 2D simulation (Box2D). A collider with no body above
//   it is picked only and never collides; static scenery that should collide gets a Static body.
//   A trigger (isTrigger) collides with nothing but reports overlaps with OnTriggerEnter2D /
//   OnTriggerExit2D; other colliders report touches with OnCollisionEnter2D / OnCollisionExit2D.
//   Both go to the behaviours on the collider's own object, with the other collider, once when a
//   contact begins and once when it ends (also when a collider is disabled or its object is
//   hidden; a destroyed collider's contacts end silently). Shapes on one body never meet, nor do
//   two static bodies'.
// Changes to the outline, the material or the object's place reach the simulation at the next
// physics step.
class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    // Simulation material: mass per square unit, sliding friction, and bounce (0 none, 1 full).
    float density = 1;
    float friction = 0.4f;
    float bounciness = 0;

    // Distance along the ray to where it meets the outline, if it does.
    std::optional<float> Intersect(const Ray& ray) const;
    // Whether a world point (x, y) lies inside the outline seen along z.
    bool OverlapPoint(Vector2 point) const;
    Vector3 worldCenter() const;
    // The nearest Rigidbody2D on this object or an ancestor, or null.
    Rigidbody2D* attachedRigidbody() const;

    // The outline as convex pieces in object space.
    virtual std::vector<ColliderPiece> Pieces() const = 0;

    static const std::vector<Collider*>& all();

  protected:
    virtual bool ContainsLocal(Vector2 local) const = 0;
    virtual Vector2 localCenter() const = 0;

  private:
    // Where a ray meets the object's z = 0 plane, in object space, and how far along it.
    std::optional<std::pair<Vector2, float>> LocalHit(const Ray& ray) const;
};

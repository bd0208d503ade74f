#pragma once

#include <box2d/b2_world_callbacks.h>

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ref.h"

class b2World;
class Collider;

// The contacts of the simulation counted per pair of colliders, and the callbacks they owe.
// Touches of solid shapes come from Box2D while it steps and are only written down there;
// overlaps of triggers are looked up after the step between any two bodies that are not both
// static (Box2D reports none for a kinematic body against a static one, and none at all once
// bodies sleep). A pair that ends and begins again before the callbacks are called simply goes
// on: a shape rebuilt for a new outline does not flicker its contacts.
class ContactLog final : public b2ContactListener {
  public:
    // A collider entering the simulation; its serial orders the callbacks of one frame.
    void Enlist(const Collider& collider);
    // A collider going away: its pairs end without callbacks.
    void Discharge(const Collider& collider);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void FindTriggers(b2World& world);
    void Deliver();

    bool HasWork() const { return !pending_.empty() || !overlapping_.empty(); }
    void Clear();

  private:
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    using Key = std::pair<unsigned long, unsigned long>;
    struct Pair {
        Ref<Collider> a, b;
        int touching = 0;
    };
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
        Key key;
    };

    // The pair's key, with a the collider of the lower serial; empty for one not enlisted.
    bool Order(Collider*& a, Collider*& b, Key& key) const;
    void Queue(Kind kind, const Pair& pair, const Key& key);
    static void Call(Kind kind, const Ref<Collider>& self, const Ref<Collider>& other);

    std::unordered_map<const Collider*, unsigned long> serials_;
    unsigned long nextSerial_ = 0;
    std::map<Key, Pair> touching_;
    std::map<Key, Pair> overlapping_;
    std::vector<Event> pending_;
};

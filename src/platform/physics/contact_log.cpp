/*
 * Turns shape contacts into enter and exit callbacks for pairs of colliders. While the world
 * steps, BeginContact and EndContact count touching shapes per pair; afterwards FindTriggers
 * compares the current trigger overlaps with the previous ones. Both feed one queue, which Deliver
 * empties by calling the behaviours on each side. Pairs are keyed by the serials Enlist hands out,
 * so a collider that is not enlisted produces no events.
 */
#include "platform/physics/contact_log.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/collider.h"

namespace {
Collider* ColliderOf(b2Fixture* fixture) {
    // Relies on each fixture's user data holding its Collider pointer.
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

// The world's box query yields only candidates; this keeps those whose shapes really overlap the
// sensor.
class OverlapQuery final : public b2QueryCallback {
  public:
    explicit OverlapQuery(b2Fixture& sensor) : sensor_(sensor) {}
    std::vector<b2Fixture*> found;

    bool ReportFixture(b2Fixture* other) override {
        const b2Body* a = sensor_.GetBody();
        const b2Body* b = other->GetBody();
        // Returning true tells Box2D to go on with the query, so skipped fixtures do not end it.
        if (a == b || (a->GetType() == b2_staticBody && b->GetType() == b2_staticBody)) return true;
        if (b2TestOverlap(sensor_.GetShape(), 0, other->GetShape(), 0, a->GetTransform(),
                          b->GetTransform()))
            found.push_back(other);
        return true;
    }

  private:
    b2Fixture& sensor_;
};
}  // namespace

void ContactLog::Enlist(const Collider& collider) {
    // emplace keeps an existing serial, so enlisting a collider twice does not change its keys.
    serials_.emplace(&collider, nextSerial_++);
}

// Removes the pairs under this serial from both maps. Events already queued stay in pending_, and
// Call drops them if either reference is empty by then.
void ContactLog::Discharge(const Collider& collider) {
    auto it = serials_.find(&collider);
    if (it == serials_.end()) return;
    const unsigned long serial = it->second;
    serials_.erase(it);
    auto involves = [serial](const auto& entry) {
        return entry.first.first == serial || entry.first.second == serial;
    };
    std::erase_if(touching_, involves);
    std::erase_if(overlapping_, involves);
}

// Gives one key whichever way round the colliders arrive: serials 7 and 3 yield (3, 7), with a and
// b swapped to match.
bool ContactLog::Order(Collider*& a, Collider*& b, Key& key) const {
    auto sa = serials_.find(a);
    auto sb = serials_.find(b);
    if (sa == serials_.end() || sb == serials_.end()) return false;
    key = {sa->second, sb->second};
    if (key.first > key.second) {
        std::swap(key.first, key.second);
        std::swap(a, b);
    }
    return true;
}

void ContactLog::Queue(Kind kind, const Pair& pair, const Key& key) {
    // Only an enter can cancel an earlier opposite event. An exit never cancels an enter, so a
    // touch that begins and ends before delivery still reports both.
    const Kind undone = kind == Kind::CollisionEnter ? Kind::CollisionExit
                        : kind == Kind::TriggerEnter ? Kind::TriggerExit
                                                     : kind;
    if (undone != kind) {
        auto it = std::find_if(pending_.rbegin(), pending_.rend(), [&](const Event& event) {
            return event.key == key && event.kind == undone;
        });
        if (it != pending_.rend()) {
            // A reverse iterator's base() points one element further on, so it is advanced first
            // to erase the element it refers to.
            pending_.erase(std::next(it).base());
            return;
        }
    }
    pending_.push_back({kind, pair.a, pair.b, key});
}

void ContactLog::BeginContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    Key key;
    if (a == b || !Order(a, b, key)) return;
    Pair& pair = touching_[key];
    // Colliders may have several pieces, each with its own contact. Two touching pieces count 0,
    // 1, 2, and only the first queues an enter.
    if (pair.touching++ > 0) return;
    pair.a = a;
    pair.b = b;
    Queue(Kind::CollisionEnter, pair, key);
}

void ContactLog::EndContact(b2Contact* contact) {
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    Key key;
    if (a == b || !Order(a, b, key)) return;
    auto it = touching_.find(key);
    // The exit waits for the last piece: a count of 2 falls to 1 and the pair stays. A pair
    // already dropped by Discharge is ignored.
    if (it == touching_.end() || --it->second.touching > 0) return;
    // Must come before the erase, which destroys the pair that Queue copies from.
    Queue(Kind::CollisionExit, it->second, key);
    touching_.erase(it);
}

void ContactLog::FindTriggers(b2World& world) {
    std::map<Key, Pair> now;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        // Pairs of a disabled body are thus missing from now, and end as exits below.
        if (!body->IsEnabled()) continue;
        for (b2Fixture* sensor = body->GetFixtureList(); sensor; sensor = sensor->GetNext()) {
            if (!sensor->IsSensor()) continue;
            b2AABB box;
            sensor->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            OverlapQuery query(*sensor);
            world.QueryAABB(&query, box);
            for (b2Fixture* other : query.found) {
                Collider* a = ColliderOf(sensor);
                Collider* b = ColliderOf(other);
                Key key;
                if (a == b || !Order(a, b, key)) continue;
                // Two overlapping triggers find each other, and several pieces may match; one
                // entry per key is kept.
                now.try_emplace(key, Pair{a, b});
            }
        }
    }
    // Exits are queued before enters, each in serial order because the maps are sorted. If 1-2
    // overlapped before and 1-3 does now, the exit of 1-2 comes first.
    for (const auto& [key, pair] : overlapping_) {
        if (!now.contains(key)) Queue(Kind::TriggerExit, pair, key);
    }
    for (const auto& [key, pair] : now) {
        if (!overlapping_.contains(key)) Queue(Kind::TriggerEnter, pair, key);
    }
    overlapping_ = std::move(now);
}

void ContactLog::Call(Kind kind, const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!self || !other) return;
    Ref<GameObject> object = &self->gameObject();
    // A snapshot, because a callback may change the component list while it is being walked.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& component : object->components()) {
        if (Behaviour* behaviour = component->AsBehaviour()) behaviours.push_back(behaviour);
    }
    // Each call may hide or destroy anything, this object and the other collider included.
    for (const Ref<Behaviour>& behaviour : behaviours) {
        // Checked again before each call, since the previous one may have ended the object or the
        // other collider.
        if (!object || object->destroyRequested() || !other) return;
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::TriggerEnter:
                behaviour->OnTriggerEnter2D(*other);
                break;
            case Kind::TriggerExit:
                behaviour->OnTriggerExit2D(*other);
                break;
            case Kind::CollisionEnter:
                behaviour->OnCollisionEnter2D(*other);
                break;
            case Kind::CollisionExit:
                behaviour->OnCollisionExit2D(*other);
                break;
        }
    }
}

void ContactLog::Deliver() {
    // Moving the queue out first lets callbacks cause new events without disturbing this loop;
    // those wait for the next Deliver.
    const std::vector<Event> events = std::move(pending_);
    pending_.clear();
    for (const Event& event : events) {
        // Both sides are told, the collider with the lower serial first.
        Call(event.kind, event.a, event.b);
        Call(event.kind, event.b, event.a);
    }
}

// Serials restart at 0, so colliders must be enlisted again before their contacts count.
void ContactLog::Clear() {
    serials_.clear();
    nextSerial_ = 0;
    touching_.clear();
    overlapping_.clear();
    pending_.clear();
}

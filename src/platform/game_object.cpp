/*
 * Keeps scene objects with the components they own, and tells World when behaviours are added,
 * retired, shown or hidden. Whether an object is active depends on its own flag and its parents',
 * and the answer is cached with a global version number; raising that number makes every cached
 * answer stale at once. The lookups scan the world's object list and skip objects that are
 * inactive or marked for destruction, while creating and destroying are passed on to World.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/world.h"

// The transform goes in first and stays at index 0: RemoveComponent refuses to take it out, and
// the destructor relies on it being the last one left.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    MarkDead();
    // Free behaviours before the transform, which they may still read while going.
    while (components_.size() > 1) {
        components_.back()->OnRemoved();
        components_.pop_back();
    }
}

namespace {
// Starts at 1 so that a new object's remembered value (version 0) is never taken as current.
unsigned long hierarchyVersion = 1;
}  // namespace

void MarkHierarchyChanged() {
    ++hierarchyVersion;
}

// A stale answer is worked out through the parents, which refreshes their caches on the way, so
// siblings asked next stop at the parent.
bool GameObject::activeInHierarchy() const {
    if (activeVersion_ != hierarchyVersion) {
        const Transform* parent = transform_->parent();
        activeCached_ =
            activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy());
        activeVersion_ = hierarchyVersion;
    }
    return activeCached_;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Must be read before the flag changes, as PropagateActive needs the old state to compare
    // with.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    MarkHierarchyChanged();
    PropagateActive(wasActive);
}

// Under a hidden parent the flag can change while the effective state stays false; then no
// behaviour is notified.
void GameObject::PropagateActive(bool wasActive) {
    const bool isActive = activeInHierarchy();
    if (wasActive == isActive) return;
    if (isActive) {
        World::Get().ActivateBehaviours(*this);
    } else {
        // Deactivation runs on the subtree as it was active.
        activeSelf_ = true;
        // Without a new version the subtree would keep answering with the inactive state just
        // cached.
        MarkHierarchyChanged();
        World::Get().DeactivateBehaviours(*this);
        activeSelf_ = false;
        MarkHierarchyChanged();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    // Taken before the move, which leaves the unique_ptr empty. World hears of the behaviour only
    // once it has its owner and is in the list.
    Component* raw = component.get();
    components_.push_back(std::move(component));
    if (auto* behaviour = raw->AsBehaviour()) World::Get().OnComponentAdded(*behaviour);
}

void GameObject::RemoveComponent(Component* component) {
    if (component == transform_) return;
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& owned) { return owned.get() == component; });
    // A component of another object is ignored here, before anything is retired.
    if (it == components_.end()) return;
    if (auto* behaviour = component->AsBehaviour()) World::Get().Retire(*behaviour);
    (*it)->OnRemoved();
    components_.erase(it);
}

void GameObject::SendMessage(std::string_view message) {
    // Goes by index because a handler may add components, and a reallocation would invalidate
    // iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (auto* behaviour = components_[i]->AsBehaviour()) behaviour->ReceiveMessage(message);
    }
}

void GameObject::BroadcastMessage(std::string_view message) {
    SendMessage(message);
    // A copy, so that handlers can change the child list without upsetting this loop.
    const auto children = transform_->children();
    for (Transform* child : children) child->gameObject().BroadcastMessage(message);
}

namespace {
// Calls visit with each live, active object that matches, in creation order, until it returns
// false.
template <class Match, class Visit>
void ForEachActive(Match match, Visit visit) {
    for (const auto& object : World::Get().objects()) {
        if (!object || object->destroyRequested() || !match(*object) ||
            !object->activeInHierarchy())
            continue;
        if (!visit(object.get())) return;
    }
}

template <class Match>
GameObject* FirstActive(Match match) {
    GameObject* found = nullptr;
    ForEachActive(match, [&found](GameObject* object) {
        found = object;
        return false;
    });
    return found;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
    return FirstActive([name](const GameObject& o) { return o.name == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    return FirstActive([tag](const GameObject& o) { return o.tag == tag; });
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachActive([tag](const GameObject& o) { return o.tag == tag; },
                  [&found](GameObject* object) {
                      found.push_back(object);
                      return true;
                  });
    return found;
}

GameObject& CreateGameObject(std::string name, Transform* parent) {
    GameObject& object = World::Get().Create(std::move(name));
    if (parent != nullptr) object.transform().SetParent(parent, false);
    return object;
}

void Destroy(GameObject* object) {
    if (object != nullptr) World::Get().RequestDestroy(*object);
}

void Destroy(Component* component) {
    if (component == nullptr) return;
    // An object cannot exist without its transform, so destroying the transform destroys the whole
    // object.
    if (dynamic_cast<Transform*>(component)) {
        Destroy(&component->gameObject());
    } else {
        World::Get().RequestDestroy(*component);
    }
}

void DestroyImmediate(GameObject* object) {
    if (object != nullptr) World::Get().DestroyNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // Only whole trees travel; keep the root.
    Transform* root = &object->transform();
    while (root->parent()) root = root->parent();
    root->gameObject().keepAcrossLoads_ = true;
}

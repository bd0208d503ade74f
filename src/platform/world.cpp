/*
 * Owns the scene objects and takes their behaviours from Awake through Start and the frame passes
 * to OnDestroy. A new behaviour is queued for Start, and also for Awake while a build is open; the
 * passes visit it only once it has started. Destroying an object empties its slot in objects_
 * instead of removing it, so index loops stay valid until Compact runs in EndFrame or DestroyAll.
 * Callbacks may create or destroy objects at almost any point, which is why pointers are tested
 * again after them.
 */
#include "platform/world.h"

#include <algorithm>

#include "platform/behaviour.h"
#include "platform/scene_manager.h"
#include "platform/time.h"

World& World::Get() {
    static World world;
    return world;
}

GameObject& World::Create(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name)));
    return *objects_.back();
}

void World::EndBuild() {
    // Builds nest: with two open, the first end only lowers the depth to 1 and the outer one wakes
    // everything.
    if (--buildDepth_ > 0) return;
    // Awake may add components or instantiate templates; those join the queue.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) {
        Behaviour* behaviour = pendingAwake_[i].get();
        // Behaviours on inactive objects are dropped from this queue; ActivateBehaviours wakes
        // them later.
        if (behaviour && behaviour->gameObject().activeInHierarchy()) Awaken(*behaviour);
    }
    pendingAwake_.clear();
}

void World::OnComponentAdded(Behaviour& behaviour) {
    pendingStart_.push_back(&behaviour);
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&behaviour);
    } else if (behaviour.gameObject().activeInHierarchy()) {
        Awaken(behaviour);
    }
}

void World::Awaken(Behaviour& behaviour) {
    if (behaviour.awoken_) return;
    // Set before the call, so an Awake that activates its own object does not run twice.
    behaviour.awoken_ = true;
    behaviour.Awake();
    // Awake may have destroyed, disabled or deactivated the behaviour, so its state is read again.
    if (behaviour.alive() && behaviour.enabled() && behaviour.gameObject().activeInHierarchy())
        behaviour.BecomeEnabled();
}

void World::ActivateBehaviours(GameObject& object) {
    // While a build is open, waking is left to EndBuild.
    if (buildDepth_ > 0) return;
    for (const auto& component : object.components()) {
        auto* behaviour = component->AsBehaviour();
        if (behaviour == nullptr) continue;
        if (!behaviour->awoken_) {
            Awaken(*behaviour);
        } else if (behaviour->enabled()) {
            behaviour->BecomeEnabled();
        }
    }
    for (Transform* child : object.transform().children()) {
        // A child that is itself switched off stays inactive, along with everything below it.
        if (child->gameObject().activeSelf()) ActivateBehaviours(child->gameObject());
    }
}

void World::DeactivateBehaviours(GameObject& object) {
    for (const auto& component : object.components()) {
        if (auto* behaviour = component->AsBehaviour()) behaviour->BecomeDisabled();
    }
    for (Transform* child : object.transform().children()) {
        if (child->gameObject().activeSelf()) DeactivateBehaviours(child->gameObject());
    }
}

void World::RequestDestroy(GameObject& object) {
    // A second request would queue the object twice. The flag also hides it from ForEachBehaviour
    // for the rest of the frame.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.push_back(&object);
}

void World::RequestDestroy(Component& component) {
    pendingComponentDestroy_.push_back(&component);
}

void World::DestroyTree(GameObject& object) {
    // Children first, copied because each one detaches itself from the list.
    const auto children = object.transform().children();
    for (Transform* child : children) DestroyTree(child->gameObject());
    for (const auto& component : object.components()) {
        auto* behaviour = component->AsBehaviour();
        if (behaviour == nullptr) continue;
        Retire(*behaviour);
        // After Retire, so that routines started by its last callbacks are stopped as well.
        routines_.StopAll(behaviour);
    }
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    // Only the slot is emptied: erasing it would shift the indices of a ForEachBehaviour pass that
    // led here through DestroyNow.
    if (it != objects_.end()) it->reset();
}

void World::Retire(Behaviour& behaviour) {
    behaviour.BecomeDisabled();
    if (behaviour.awoken_) behaviour.OnDestroy();
}

void World::DestroyNow(GameObject& object) {
    DestroyTree(object);
}

void World::Compact() {
    // Keeps the remaining objects in creation order, which FindObjectOfType relies on.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void World::AddInvoke(Behaviour& owner, std::string name, double at) {
    invokes_.push_back({&owner, std::move(name), at});
}

void World::CancelInvokes(const Behaviour& owner) {
    std::erase_if(invokes_, [&](const DelayedCall& call) { return call.owner.get() == &owner; });
}

void World::ForEachBehaviour(const std::function<void(Behaviour&)>& action) {
    // Objects created during the pass are visited from the next frame on.
    const size_t count = objects_.size();
    // Indexed because an action may create objects and so reallocate the vector.
    for (size_t i = 0; i < count; ++i) {
        GameObject* object = objects_[i].get();
        if (object == nullptr || object->destroyRequested() || !object->activeInHierarchy())
            continue;
        const size_t components = object->components().size();
        // The slot is tested at each step, since an action may destroy its own object and leave
        // the object pointer dangling.
        for (size_t c = 0; c < components && objects_[i]; ++c) {
            auto* behaviour = object->components()[c]->AsBehaviour();
            if (behaviour && behaviour->started_ && behaviour->enabled()) action(*behaviour);
        }
    }
}

void World::RunStarts() {
    std::vector<Ref<Behaviour>> waiting;
    // The size is read anew each time, so behaviours added by a Start can start in this same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* behaviour = pendingStart_[i].get();
        if (behaviour == nullptr || behaviour->started_) continue;
        if (!behaviour->isActiveAndEnabled() || !behaviour->awoken_) {
            // Disabled, inactive or unwoken behaviours are kept for a later frame.
            waiting.push_back(behaviour);
            continue;
        }
        behaviour->started_ = true;
        behaviour->Start();
    }
    pendingStart_ = std::move(waiting);
}

void World::RunUpdates() {
    ForEachBehaviour([](Behaviour& b) { b.Update(); });
}

void World::RunRoutines() {
    routines_.Tick();
    const double now = Time::time();
    std::vector<DelayedCall> due;
    // Due calls are moved out before any of them runs, because a receiver may add or cancel
    // invokes and change this list.
    std::erase_if(invokes_, [&](DelayedCall& call) {
        if (!call.owner) return true;
        // The tolerance absorbs rounding: at time 1.0 a call set for 1.0000000005 already runs.
        if (call.at > now + 1e-9) return false;
        due.push_back(std::move(call));
        return true;
    });
    for (auto& call : due) {
        // An earlier call in this loop may have destroyed the owner.
        if (call.owner) call.owner->ReceiveMessage(call.name);
    }
}

void World::RunLateUpdates() {
    ForEachBehaviour([](Behaviour& b) { b.LateUpdate(); });
}

void World::RunGUI() {
    ForEachBehaviour([](Behaviour& b) { b.OnGUI(); });
}

void World::EndFrame() {
    for (auto& component : pendingComponentDestroy_) {
        if (Component* c = component.get()) c->gameObject().RemoveComponent(c);
    }
    pendingComponentDestroy_.clear();
    // Taken out first, so requests made by OnDestroy go to a fresh list and wait for the next
    // EndFrame.
    auto destroying = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& object : destroying) {
        // Empty when the object already went with its parent's tree.
        if (GameObject* o = object.get()) DestroyTree(*o);
    }
    Compact();
    SceneManager::ApplyPendingLoad();
}

void World::DestroyAll(bool keepPersistent) {
    // Only roots are gathered, so a child stays or goes with its root whatever its own
    // keepAcrossLoads says.
    std::vector<Ref<GameObject>> roots;
    for (const auto& object : objects_) {
        if (object && object->transform().parent() == nullptr &&
            !(keepPersistent && object->keepAcrossLoads()))
            roots.push_back(object.get());
    }
    for (auto& root : roots) {
        if (GameObject* o = root.get()) DestroyTree(*o);
    }
    Compact();
    // When persistent objects stay, the queues are left alone because their entries may belong to
    // the survivors.
    if (!keepPersistent) {
        routines_.Clear();
        invokes_.clear();
        pendingStart_.clear();
        pendingAwake_.clear();
        pendingDestroy_.clear();
        pendingComponentDestroy_.clear();
    }
}

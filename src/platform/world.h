#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/routine.h"

// Owns every scene object and runs the per-frame moments of their behaviours. Changes to the
// object list requested during a frame (destruction, scene loads) are applied at its end.
class World {
  public:
    static World& Get();

    GameObject& Create(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Components added while building a template or a scene wait for Awake until the build
    // ends, so builders can set designer values first.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void OnComponentAdded(Behaviour& behaviour);
    void ActivateBehaviours(GameObject& object);
    void DeactivateBehaviours(GameObject& object);

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);
    // A behaviour's last moments before it is freed: OnDisable if it is enabled, OnDestroy if it
    // woke.
    void Retire(Behaviour& behaviour);

    RoutineScheduler& routines() { return routines_; }
    void AddInvoke(Behaviour& owner, std::string name, double at);
    void CancelInvokes(const Behaviour& owner);

    // Frame steps, called by the application in order.
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunLateUpdates();
    void RunGUI();
    void EndFrame();

    void ForEachBehaviour(const std::function<void(Behaviour&)>& action);
    void DestroyAll(bool keepPersistent);

  private:
    struct DelayedCall {
        Ref<Behaviour> owner;
        std::string name;
        double at;
    };

    void Awaken(Behaviour& behaviour);
    void DestroyTree(GameObject& object);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Ref<Behaviour>> pendingAwake_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<DelayedCall> invokes_;
    RoutineScheduler routines_;
    int buildDepth_ = 0;
};

// The first component of type T on an active object of the scene, in creation order; null if
// there is none.
template <class T>
T* FindObjectOfType() {
    for (const auto& object : World::Get().objects()) {
        if (!object || object->destroyRequested() || !object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/transform.h"

class Behaviour;

// A scene object: a name, a tag, an active flag, a transform and components. Objects are owned
// by the world; game code holds Ref<GameObject>.
class GameObject : public EngineObject {
  public:
    explicit GameObject(std::string objectName);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    // Cameras draw the layers in their culling mask (bit per layer).
    int layer = 0;

    Transform& transform() const { return *transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* component);

    // Calls the named operation on every behaviour of this object (and, broadcast, its children).
    void SendMessage(std::string_view message);
    void BroadcastMessage(std::string_view message);

    bool destroyRequested() const { return destroyRequested_; }
    bool keepAcrossLoads() const { return keepAcrossLoads_; }

    // Active objects only.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  private:
    friend class World;
    friend void DontDestroyOnLoad(GameObject* object);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool wasActive);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool keepAcrossLoads_ = false;
    // activeInHierarchy is asked for every object several times a frame; it is remembered until
    // an object is shown, hidden or moved to another parent.
    mutable unsigned long activeVersion_ = 0;
    mutable bool activeCached_ = false;
};

// Forgets every remembered activeInHierarchy (an object was shown, hidden or re-parented).
void MarkHierarchyChanged();

// Creates an object in the current scene, optionally under a parent (keeping local values).
GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
// Marks for destruction at the end of the frame (with children).
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_->children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get())) found.push_back(typed);
    }
    for (Transform* child : transform_->children()) {
        auto more = child->gameObject().GetComponentsInChildren<T>();
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

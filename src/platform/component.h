#pragma once

#include "platform/ref.h"

class Behaviour;
class GameObject;
class Transform;

// Anything attached to a GameObject. Components are owned by their object and die with it.
class Component : public EngineObject {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    template <class T>
    T* GetComponent() const;

    // Called by the engine when the component is detached and about to be freed.
    virtual void OnRemoved() {}

    // The per-frame passes ask every component this; a virtual call is far cheaper than a cast.
    virtual Behaviour* AsBehaviour() { return nullptr; }

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

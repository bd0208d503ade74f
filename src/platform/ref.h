#pragma once

#include <memory>

// Shared by an engine object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// A weak reference to an engine object (GameObject or component). It reads as false once the
// object is destroyed, so "does the cell still exist" checks are safe.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object != nullptr) token_ = object->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return (token_ && token_->alive) ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& other) const { return get() == other.get(); }

  private:
    T* object_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

// Base of everything a Ref can point at.
class EngineObject {
  public:
    EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    bool alive() const { return token_->alive; }

  protected:
    void MarkDead() { token_->alive = false; }

  private:
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

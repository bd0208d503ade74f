#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math_types.h"

// Position, rotation (Euler degrees) and scale relative to the parent; world values are derived.
class Transform : public Component {
  public:
    ~Transform() override;

    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::one();

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    // Direct or deeper child by name, or null.
    Transform* Find(std::string_view name) const;

    // With worldPositionStays the object keeps its world position, rotation and scale.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    Matrix4x4 localToWorldMatrix() const;
    Vector3 position() const { return localToWorldMatrix().GetPosition(); }
    void SetPosition(Vector3 world);
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 world);

    Vector3 TransformPoint(Vector3 local) const {
        return localToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return localToWorldMatrix().AffineInverse().MultiplyPoint(world);
    }

  private:
    void Detach();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

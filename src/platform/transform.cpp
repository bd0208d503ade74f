#include "platform/transform.h"

#include <algorithm>

#include "platform/game_object.h"

Transform& Component::transform() const {
    return gameObject_->transform();
}

Transform::~Transform() {
    Detach();
    for (Transform* child : children_) child->parent_ = nullptr;
    MarkHierarchyChanged();
}

void Transform::Detach() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject().name == name) return child;
    }
    for (Transform* child : children_) {
        if (Transform* found = child->Find(name)) return found;
    }
    return nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    const Vector3 worldPosition = position();
    const Vector3 worldScale = lossyScale();
    const Vector3 worldEuler = eulerAngles();
    Detach();
    parent_ = newParent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    MarkHierarchyChanged();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetEulerAngles(worldEuler);
        const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                      parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                      parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition, localEulerAngles, localScale);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::SetPosition(Vector3 world) {
    localPosition =
        parent_ ? parent_->localToWorldMatrix().AffineInverse().MultiplyPoint(world) : world;
}

Vector3 Transform::lossyScale() const {
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    return {parentScale.x * localScale.x, parentScale.y * localScale.y,
            parentScale.z * localScale.z};
}

// Rotations in this game are about one axis at a time, so Euler angles add up along the chain.
Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEulerAngles = parent_ ? world - parent_->eulerAngles() : world;
}

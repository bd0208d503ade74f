#include "platform/physics/collider.h"

#include <algorithm>

namespace {
std::vector<Collider*>& Registry() {
    static auto* colliders = new std::vector<Collider*>;
    return *colliders;
}
}  // namespace

Collider::Collider() {
    Registry().push_back(this);
}

Collider::~Collider() {
    std::erase(Registry(), this);
}

const std::vector<Collider*>& Collider::all() {
    return Registry();
}

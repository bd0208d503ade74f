/*
 * Keeps one shared list of live drawables: construction appends, destruction erases, and a rising
 * counter stamps each one.
 */
#include "platform/render/drawable.h"

#include <algorithm>

#include "platform/transform.h"

namespace {
// Never deleted, so drawables destroyed during program exit still find it.
std::vector<Drawable*>& Registry() {
    static auto* drawables = new std::vector<Drawable*>;
    return *drawables;
}
uint64_t nextCreationOrder = 0;
}  // namespace

Drawable::Drawable() : creationOrder_(nextCreationOrder++) {
    Registry().push_back(this);
}

Drawable::~Drawable() {
    std::erase(Registry(), this);
}

Vector3 Drawable::SortPoint() const {
    return transform().position();
}

const std::vector<Drawable*>& Drawable::all() {
    return Registry();
}

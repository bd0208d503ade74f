/*
 * Finds shapes by a linear scan, so list order decides between equal ids.
 */
#include "cards/card_atlas.h"

const CardShape* CardAtlas::FindById(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const CardShape& shape : ShapeList) {
        if (shape.Id == id) return &shape;
    }
    return nullptr;
}

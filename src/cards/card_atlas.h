#pragma once

#include <string_view>
#include <vector>

#include "cards/card_shape.h"
#include "platform/component.h"

// The shapes card builders cut from atlas textures, in designer order.
class CardAtlas : public Component {
  public:
    std::vector<CardShape> ShapeList;

    // The first shape whose id is exactly id; null for an empty id or when none matches.
    const CardShape* FindById(std::string_view id) const;
};

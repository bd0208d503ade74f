#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_atlas.h"
#include "platform/component.h"
#include "platform/ref.h"

class Sprite;
class Texture2D;

// How one atlas texture is packed from separate pictures: each picture, with BorderPixels of
// its edge repeated around it, goes into Target with Padding pixels between neighbours, and
// Atlas receives a shape named AtlasShape over the picture.
class AtlasDesc : public Component {
  public:
    struct Item {
        std::string AtlasShape;
        // Rastered at its own pixel size.
        const Sprite* Image = nullptr;
        float BorderPixels = 0;
    };

    Ref<CardAtlas> Atlas;
    std::shared_ptr<Texture2D> Target = nullptr;
    int Padding = 0;
    std::vector<Item> List;

    // The first problem found, or none when the descriptor is usable.
    std::optional<std::string> Validate() const;
};

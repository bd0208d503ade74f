#pragma once

#include <memory>
#include <string>
#include <utility>

#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "platform/component.h"
#include "platform/ref.h"

// One card face by shape ids of its atlas: the corner index (Text), the suit symbol, which
// also names the suit and so the colour, the pip pattern (0 for none, 1 to 10 pips) and, for
// court cards, a face picture drawn whole or as two mirrored halves. Decks and cards share
// definitions; they are never copied.
struct CardDef {
    CardDef(Ref<CardAtlas> atlas, Ref<CardStock> stock, std::string text, std::string symbol,
            int pattern)
        : Atlas(std::move(atlas)),
          Stock(std::move(stock)),
          Text(std::move(text)),
          Symbol(std::move(symbol)),
          Pattern(pattern) {}
    CardDef(const CardDef&) = delete;
    CardDef& operator=(const CardDef&) = delete;

    Ref<CardAtlas> Atlas;
    Ref<CardStock> Stock;
    std::string Text;
    std::string Symbol;
    int Pattern;
    // Empty for pip cards.
    std::string Image;
    bool FullImage = false;
};

// A hand-made card definition placed on a scene object.
class CardDefinition : public Component {
  public:
    std::shared_ptr<CardDef> Data;
};

#pragma once

#include "cards/card_atlas.h"
#include "cards/card_deck.h"
#include "cards/card_stock.h"
#include "platform/ref.h"

// The 52-card French deck, hearts, spades, diamonds and clubs, each ace to king, named by the
// atlas's shape ids: ranks "A" to "K", suits "Heart" … "Club", pictures "H-Jack" … "C-King".
class DeckStandard : public CardDeck {
  public:
    Ref<CardAtlas> Atlas;
    Ref<CardStock> Stock;

    void Initialize() override;
};

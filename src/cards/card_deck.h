#pragma once

#include <memory>
#include <vector>

#include "cards/card_def.h"
#include "platform/component.h"

// The definitions still to be dealt, refilled from the deck's composition. The table calls
// Initialize once, then Reset and Shuffle whenever a game begins, then Pop per dealt card.
class CardDeck : public Component {
  public:
    // Count copies of one definition; copies share it.
    struct DeckItem {
        int Count = 1;
        std::shared_ptr<CardDef> Card;
    };

    std::vector<DeckItem> m_itemList;
    // The last element is the top card.
    std::vector<std::shared_ptr<CardDef>> m_cards;

    // Builds m_itemList; the base deck keeps the designer's.
    virtual void Initialize() {}
    void Reset();
    // Every order equally likely (Fisher-Yates on the engine's generator).
    void Shuffle();
    // The top card, removed; null when the deck is empty.
    std::shared_ptr<CardDef> Pop();
};

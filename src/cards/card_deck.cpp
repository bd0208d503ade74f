#include "cards/card_deck.h"

#include <utility>

#include "platform/random.h"

void CardDeck::Reset() {
    m_cards.clear();
    for (const DeckItem& item : m_itemList) {
        for (int i = 0; i < item.Count; ++i) m_cards.push_back(item.Card);
    }
}

// Drawing each swap partner from the whole list instead would favour some orders: real odds
// ride on the next card's colour and suit.
void CardDeck::Shuffle() {
    for (int i = static_cast<int>(m_cards.size()) - 1; i > 0; --i) {
        const int j = Random::Range(0, i + 1);
        if (j != i) std::swap(m_cards[static_cast<size_t>(i)], m_cards[static_cast<size_t>(j)]);
    }
}

std::shared_ptr<CardDef> CardDeck::Pop() {
    if (m_cards.empty()) return nullptr;
    std::shared_ptr<CardDef> top = std::move(m_cards.back());
    m_cards.pop_back();
    return top;
}

#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "profile/coin_carriers.h"

class MemoryCard;

// Counts the opened cards of the memory board and ends the game when three of one kind are
// face up, paying that kind's prize into MemoryScore.coins.
class Logic : public Behaviour {
  public:
    static constexpr int kSlots = 20;

    // The opened cards in opening order.
    std::array<Ref<MemoryCard>, kSlots> cards;
    int setsofcards = 0;
    int nroftries = 0;
    int cardsOpen = 0;
    int numMatchedCards = 0;
    int winScore = 0;
    MemoryScore memoryScore;

    void CheckCards(MemoryCard& mc);
    void CountCards(MemoryCard& mc);
    void SetWinners(MemoryCard& mc);
    void GameEnd();
    void CardsMatching();
    void CardsNotMatching();
    void SetSetsOfCards(int i);
};

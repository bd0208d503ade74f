#pragma once

#include <string_view>
#include <vector>

#include "platform/behaviour.h"
#include "platform/prefab.h"
#include "platform/ref.h"

class MemoryCard;
class Sprite;

// Deals the memory board when the scene starts: every kind three times, shuffled, face down in
// three columns. On the main camera, beside Logic and ClickController.
class Shuffle : public Behaviour {
  public:
    // One dealt card before it is placed.
    struct Card {
        int number = 0;
        const Sprite* texture = nullptr;
        int cardValue = 0;
    };

    Prefab memorycard;
    // Face art and prize of each kind, parallel.
    std::vector<const Sprite*> cards;
    std::vector<int> value;
    std::vector<Card> cardslist;
    std::vector<Ref<MemoryCard>> allMemoryCard;

    void Start() override;
    void ShuffleCards();
    void SpawnCards();
    // After the end: dims every card but the winners, then turns the hidden ones over in dealt
    // order.
    Routine ShowAllMemoryCard();

    Routine CreateRoutine(std::string_view name) override;

    static constexpr const char* kShowAllMemoryCard = "ShowAllMemoryCard";
    static constexpr float kRevealDelay = 1;
    static constexpr float kRevealStep = 0.3f;
};

#include "minigames/memory/shuffle.h"

#include "minigames/memory/board_layout.h"
#include "minigames/memory/logic.h"
#include "minigames/memory/memory_card.h"
#include "platform/animation/animation.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/mesh_renderer.h"

void Shuffle::Start() {
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const int prize = i < static_cast<int>(value.size()) ? value[i] : 0;
        for (int copy = 0; copy < 3; ++copy) cardslist.push_back({i, cards[i], prize});
    }
    if (!cards.empty()) ShuffleCards();
}

void Shuffle::ShuffleCards() {
    if (GameObject* camera = GameObject::Find("Main Camera")) {
        if (auto* logic = camera->GetComponent<Logic>())
            logic->setsofcards = static_cast<int>(cards.size());
    }
    // Draws without replacement: each step takes a random one of the cards still left.
    std::vector<Card> dealt;
    const int n = static_cast<int>(cardslist.size());
    for (int k = 0; k < n; ++k) {
        const int j = Random::Range(0, n - k);
        dealt.push_back(cardslist[j]);
        cardslist.erase(cardslist.begin() + j);
    }
    cardslist = std::move(dealt);
    SpawnCards();
}

void Shuffle::SpawnCards() {
    if (!memorycard) return;
    const int n = static_cast<int>(cardslist.size());
    for (int index = 0; index < n; ++index) {
        // The template's builder gives the copy the template's own rotation.
        GameObject& copy = Instantiate(memorycard, memory::CardPosition(index, n));
        auto* card = copy.GetComponentInChildren<MemoryCard>();
        if (card == nullptr) continue;
        const Card& entry = cardslist[index];
        card->SetMemorycard(entry.texture, entry.number, entry.cardValue);
        allMemoryCard.push_back(card);
    }
}

Routine Shuffle::ShowAllMemoryCard() {
    co_await Wait(kRevealDelay);
    for (const Ref<MemoryCard>& card : allMemoryCard) {
        if (!card || card->winner) continue;
        if (auto* renderer = card->GetComponent<MeshRenderer>();
            renderer != nullptr && renderer->sharedMaterials.size() > MemoryCard::kFaceMaterial)
            renderer->sharedMaterials[MemoryCard::kFaceMaterial]->color = {0.5f, 0.5f, 0.5f, 0.5f};
    }
    for (const Ref<MemoryCard>& card : allMemoryCard) {
        if (!card || card->selected) continue;
        if (auto* animation = card->GetComponent<Animation>())
            animation->Play(MemoryCard::kFlipShow);
        co_await Wait(kRevealStep);
    }
}

Routine Shuffle::CreateRoutine(std::string_view name) {
    if (name == kShowAllMemoryCard) return ShowAllMemoryCard();
    return {};
}

#include <vector>

#include "cards/card_game.h"
#include "cards/card_rules.h"
#include "platform/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time.h"

void CardGame::OnHitMe() {
    if (m_state == GameState::Started) {
        HitDealer();
        return;
    }
    // The first guess since the table opened: a full, freshly shuffled deck.
    ShowMessage("");
    Clear();
    if (Deck) Deck->Shuffle();
    HitDealer();
    m_state = GameState::Started;
}

void CardGame::Clear() {
    for (const Ref<::Card>& card : m_dealer) {
        if (card) DestroyImmediate(&card->gameObject());
    }
    for (const Ref<::Card>& card : m_player) {
        if (card) Destroy(&card->gameObject());
    }
    m_dealer.clear();
    m_player.clear();
    if (Deck) Deck->Reset();
}

Vector3 CardGame::GetDeckPosition() const {
    return deckPlane ? deckPlane->transform().position() : Vector3();
}

Vector3 CardGame::GetDeckScale() const {
    return deckPlane ? deckPlane->transform().localScale : Vector3::one();
}

// A new card from the deck, under the deck's object at the given world position, built now.
// Null when the deck is exhausted.
::Card* CardGame::Deal(Vector3 from) {
    std::shared_ptr<CardDef> def = Deck ? Deck->Pop() : nullptr;
    if (!def) return nullptr;
    GameObject& object = CreateGameObject("Card", &Deck->transform());
    auto& card = object.AddComponent<::Card>();
    card.Definition = std::move(def);
    card.TryBuild();
    object.transform().SetPosition(from);
    return &card;
}

void CardGame::HitDealer() {
    const Vector3 p = GetDeckPosition();
    const Vector3 s = GetDeckScale();
    ::Card* card = Deal(p);
    // An exhausted deck deals nothing: the guess is judged on the last card.
    if (card == nullptr) return;
    const auto n = static_cast<float>(m_dealer.size());
    card->transform().localScale = s;
    m_dealer.push_back(card);
    // The row starts at x = -2 and steps right by half the deck's width, each card nearer.
    card->SetFlyTarget(p, {s.x * (n * 0.5f) - 2, 2.5f, n * -0.01f}, FlyTime);
    lastCard = card;

    GameObject& frame = CreateGameObject("Okvir", &card->transform());
    frame.transform().localPosition = {0, 0, -0.005f};
    frame.transform().localScale = Vector3::one();
    auto& renderer = frame.AddComponent<SpriteRenderer>();
    if (auto* look = DefOkvir ? DefOkvir->GetComponent<SpriteRenderer>() : nullptr)
        renderer.sprite = look->sprite;
}

void CardGame::HitPlayer() {
    const Vector3 p = GetDeckPosition();
    ::Card* card = Deal(p);
    if (card == nullptr) return;
    const auto n = static_cast<float>(m_player.size());
    m_player.push_back(card);
    card->SetFlyTarget(p, {n * 1.5f - 3, n * -0.15f - 3, n * -0.1f}, FlyTime);
    lastCard = card;
}

int CardGame::Value(const ::Card* card) {
    if (card == nullptr || !card->Definition) return 0;
    return CardRules::Value(card->Definition->Pattern);
}

int CardGame::GetScore(const std::vector<Ref<::Card>>& cards) {
    std::vector<int> values;
    values.reserve(cards.size());
    for (const Ref<::Card>& card : cards) values.push_back(Value(card.get()));
    return CardRules::Score(values);
}

int CardGame::GetDealerScore() const {
    return GetScore(m_dealer);
}

int CardGame::GetPlayerScore() const {
    return GetScore(m_player);
}

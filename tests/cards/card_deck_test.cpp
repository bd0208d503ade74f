/*
 * Checks the life of a deck: Initialize settles the composition in m_itemList, Reset expands that
 * list into the pile m_cards, Shuffle reorders the pile and Pop takes cards from its end. The
 * standard deck builds its 52 entries in Initialize, so that call comes before the first Reset; a
 * plain CardDeck uses a list set by hand. The last test repeats reset, shuffle and draw many times
 * to measure how evenly colours and suits fall on each draw.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "cards/card_rules.h"
#include "cards/deck_standard.h"
#include "cards/log_capture.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/random.h"

class CardDeckTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& object = CreateGameObject("CardsAtlas");
        atlas = &object.AddComponent<CardAtlas>();
        stock = &object.AddComponent<CardStock>();
        deck = &CreateGameObject("Deck").AddComponent<DeckStandard>();
        // Set before any test calls Initialize, because the card definitions made there point at
        // this atlas and stock.
        deck->Atlas = atlas;
        deck->Stock = stock;
    }
    CardAtlas* atlas = nullptr;
    CardStock* stock = nullptr;
    DeckStandard* deck = nullptr;
};

TEST_F(CardDeckTest, TheStandardDeckHoldsEachSuitAceToKing) {
    LogCapture log;
    deck->Initialize();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Atlas = CardsAtlas"});
    ASSERT_EQ(deck->m_itemList.size(), 52u);
    EXPECT_TRUE(deck->m_cards.empty());  // until the first reset
    // Number cards have their rank as the pattern, with the ace as 1. Court cards have pattern 0
    // and name an image instead.
    const struct {
        const char* text;
        int pattern;
        const char* image;
    } hearts[] = {{"A", 1, ""},      {"2", 2, ""},   {"3", 3, ""},       {"4", 4, ""},
                  {"5", 5, ""},      {"6", 6, ""},   {"7", 7, ""},       {"8", 8, ""},
                  {"9", 9, ""},      {"10", 10, ""}, {"J", 0, "H-Jack"}, {"Q", 0, "H-Queen"},
                  {"K", 0, "H-King"}};
    for (size_t i = 0; i < 13; ++i) {
        SCOPED_TRACE(hearts[i].text);
        const CardDeck::DeckItem& item = deck->m_itemList[i];
        EXPECT_EQ(item.Count, 1);
        EXPECT_EQ(item.Card->Text, hearts[i].text);
        EXPECT_EQ(item.Card->Symbol, "Heart");
        EXPECT_EQ(item.Card->Pattern, hearts[i].pattern);
        EXPECT_EQ(item.Card->Image, hearts[i].image);
        EXPECT_FALSE(item.Card->FullImage);
        EXPECT_EQ(item.Card->Atlas.get(), atlas);
        EXPECT_EQ(item.Card->Stock.get(), stock);
    }
    const char* suits[] = {"Heart", "Spade", "Diamond", "Club"};
    // The suits lie in blocks of 13, so integer division gives the suit: 12 / 13 is 0, Heart, and
    // 13 / 13 is 1, Spade.
    for (size_t i = 0; i < 52; ++i) EXPECT_EQ(deck->m_itemList[i].Card->Symbol, suits[i / 13]);
    EXPECT_EQ(deck->m_itemList[51].Card->Image, "C-King");
    // Index 24 is 13 + 11, the twelfth card of the second suit.
    EXPECT_EQ(deck->m_itemList[24].Card->Image, "S-Queen");
}

TEST_F(CardDeckTest, ResetRefillsFromTheCompositionAndPopTakesTheTop) {
    deck->Initialize();
    deck->Reset();
    // The second call meets a full pile and must replace it; appending would leave 104 cards.
    deck->Reset();
    ASSERT_EQ(deck->m_cards.size(), 52u);
    std::map<std::string, int> perSuit;
    for (const auto& card : deck->m_cards) perSuit[card->Symbol] += 1;
    EXPECT_EQ(perSuit, (std::map<std::string, int>{
                           {"Club", 13}, {"Diamond", 13}, {"Heart", 13}, {"Spade", 13}}));
    // Unshuffled, the top card is the last one made.
    EXPECT_EQ(deck->Pop()->Image, "C-King");
    EXPECT_EQ(deck->Pop()->Image, "C-Queen");
    EXPECT_EQ(deck->m_cards.size(), 50u);

    // Copies share their definition; a count below one adds nothing.
    auto& plain = CreateGameObject("Plain").AddComponent<CardDeck>();
    auto seven = std::make_shared<CardDef>(atlas, stock, "7", "Club", 7);
    auto eight = std::make_shared<CardDef>(atlas, stock, "8", "Club", 8);
    plain.m_itemList = {{3, seven}, {0, eight}, {-2, eight}};
    plain.Initialize();  // the base deck keeps the designer's list
    plain.Reset();
    ASSERT_EQ(plain.m_cards.size(), 3u);
    // This compares shared pointers, so it holds only if the three entries are the same CardDef
    // object and not equal copies.
    for (const auto& card : plain.m_cards) EXPECT_EQ(card, seven);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(plain.Pop(), seven);
    // An exhausted deck answers null and stays empty.
    EXPECT_EQ(plain.Pop(), nullptr);
    EXPECT_EQ(plain.Pop(), nullptr);
    EXPECT_TRUE(plain.m_cards.empty());
}

TEST_F(CardDeckTest, ShuffleReordersWithoutLosingCards) {
    auto& plain = CreateGameObject("Plain").AddComponent<CardDeck>();
    // Shuffling an empty pile, and below a pile of one, covers the sizes where there is nothing to
    // swap and where a loop bound such as size() - 1 could wrap around.
    plain.Shuffle();
    EXPECT_TRUE(plain.m_cards.empty());
    auto only = std::make_shared<CardDef>(atlas, stock, "A", "Spade", 1);
    plain.m_itemList = {{1, only}};
    plain.Reset();
    plain.Shuffle();
    EXPECT_EQ(plain.m_cards, std::vector<std::shared_ptr<CardDef>>{only});

    deck->Initialize();
    deck->Reset();
    const auto before = deck->m_cards;
    // A fixed seed makes the order repeatable; with a varying one the shuffle could, very rarely,
    // return the original order and fail the next check.
    Random::InitState(7);
    deck->Shuffle();
    EXPECT_NE(deck->m_cards, before);
    auto sorted = deck->m_cards;
    auto original = before;
    // The pointers sort by address. That order means nothing in itself, but it is the same for
    // both lists, so they are equal only if no card was lost or doubled.
    std::sort(sorted.begin(), sorted.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(sorted, original);
}

// Real coins ride on the colour and suit of each dealt card: every place in a shuffled deck
// must be red half the time and each suit a quarter. Swapping each card with one drawn from
// the whole deck misses by up to 6 points (the seventh card is a club 27 % of the time).
TEST_F(CardDeckTest, EveryDrawIsFairInColourAndSuit) {
    deck->Initialize();
    Random::InitState(20240615);
    // At 20000 rounds the bound is about 354 around 10000 for a colour and about 306 around 5000
    // for a suit. A suit that turns up 27 % of the time would be counted near 5400 and fail.
    constexpr int kRounds = 20000;
    std::vector<std::array<int, 4>> suits(52, std::array<int, 4>{});
    std::vector<int> reds(52, 0);
    const std::map<std::string, int> suitIndex{
        {"Heart", 0}, {"Spade", 1}, {"Diamond", 2}, {"Club", 3}};
    for (int round = 0; round < kRounds; ++round) {
        // The 52 draws empty the pile, so each round needs a refill. It also starts every shuffle
        // from the same order, so a bias tied to the starting place adds up over the rounds
        // instead of averaging out.
        deck->Reset();
        deck->Shuffle();
        for (size_t draw = 0; draw < 52; ++draw) {
            const auto card = deck->Pop();
            // Row 0 is the first card popped, which is the last element of the pile. The at() call
            // throws on an unknown suit name, so such a card cannot be counted under a wrong suit.
            suits[draw][static_cast<size_t>(suitIndex.at(card->Symbol))] += 1;
            reds[draw] += CardRules::IsRedSuit(card->Symbol);
        }
    }
    // Five standard deviations of a binomial count.
    const auto bound = [](double p) { return 5 * std::sqrt(kRounds * p * (1 - p)); };
    for (size_t draw = 0; draw < 52; ++draw) {
        // Failure messages count draws from 1.
        SCOPED_TRACE(testing::Message() << "draw " << draw + 1);
        EXPECT_NEAR(reds[draw], kRounds / 2.0, bound(0.5));
        for (int s = 0; s < 4; ++s)
            EXPECT_NEAR(suits[draw][static_cast<size_t>(s)], kRounds / 4.0, bound(0.25));
    }
}

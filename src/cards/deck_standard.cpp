#include "cards/deck_standard.h"

#include <string>

#include "platform/debug.h"
#include "platform/game_object.h"

void DeckStandard::Initialize() {
    Debug::Log("Atlas = " + (Atlas ? Atlas->gameObject().name : std::string("null")));
    const char* const suits[] = {"Heart", "Spade", "Diamond", "Club"};
    const char* const prefixes[] = {"H-", "S-", "D-", "C-"};
    const char* const faces[] = {"Jack", "Queen", "King"};
    const char* const courtTexts[] = {"J", "Q", "K"};
    std::vector<DeckItem> items;
    for (int s = 0; s < 4; ++s) {
        const auto add = [&](std::string text, int pattern, std::string image) {
            auto def = std::make_shared<CardDef>(Atlas, Stock, std::move(text), suits[s], pattern);
            def->Image = std::move(image);
            items.push_back({1, std::move(def)});
        };
        add("A", 1, "");
        constexpr int kHighestPips = 10;
        for (int rank = 2; rank <= kHighestPips; ++rank) add(std::to_string(rank), rank, "");
        for (int f = 0; f < 3; ++f) add(courtTexts[f], 0, std::string(prefixes[s]) + faces[f]);
    }
    m_itemList = std::move(items);
}

/*
 * Sets up a card table in a small scene and gives tests the means to play it: choose the deck,
 * press a button, and ask whether the table has been left or a sound was played. SetUp registers
 * the scenes, loads "Table", which calls Build, and runs one frame. The members point into the
 * scene loaded last, so pointers kept from before a reload must not be used.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "cards/card_fixture.h"
#include "cards/card_game.h"
#include "cards/game_button.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/engine_fixture.h"
#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_label.h"
#include "platform/scene_manager.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"
#include "sounds/sound_bank.h"

// A bare card table with the children it looks for, over a deck of one card repeated: every
// guess is judged on that card. "Brasswick" is a scene of one object, so a return shows.
class TableTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the load, because the table takes its opening stake from here.
        BetScore::coins = 100;
        SceneManager::RegisterScene("Brasswick", [] { CreateGameObject("SlotCamera"); });
        SceneManager::RegisterScene("Table", [this] { Build(); });
        ASSERT_TRUE(SceneManager::LoadImmediately("Table"));
        // One frame lets the new components start before a test looks at them.
        Frames(1);
    }

    // Runs on every load of "Table", not just the first, and so sets the pointers and the card
    // scene anew each time.
    void Build() {
        cards = std::make_unique<CardScene>();
        // A value the table is expected to change when it starts.
        CreateGameObject("Main Camera").AddComponent<Camera>().aspect = 1;
        GameObject& object = CreateGameObject("Table");
        table = &object.AddComponent<CardGame>();
        auto& music = object.AddComponent<AudioSource>();
        music.clip = &SoundBank::Get("table_music");
        // The sounds do not start by themselves, so one that plays was started by the table.
        music.playOnAwake = false;
        Transform* t = &object.transform();
        auto& caption = CreateGameObject("MessagePlayerWins", t).AddComponent<TextLabel>();
        caption.text = "YOU WIN ";
        table->winSound = &caption.gameObject().AddComponent<AudioSource>();
        table->winSound->clip = &SoundBank::Get("table_win");
        table->winSound->playOnAwake = false;
        auto& lose = CreateGameObject("MessageDealerWins", t).AddComponent<AudioSource>();
        lose.clip = &SoundBank::Get("table_lose");
        lose.playOnAwake = false;
        CreateGameObject("MessageTie", t);
        CreateGameObject("DefOkvir", t).AddComponent<SpriteRenderer>().sprite =
            Sprite::Load("cards/frame.svg");
        // Cards start their flight here. The table stands at the origin, so this local position is
        // also the one in the world.
        CreateGameObject("Deck-Plane", t).transform().localPosition = {3, -1, 0.5f};
        for (const char* name : {"Button1", "Button2", "Button3"}) {
            GameObject& button = CreateGameObject(name, t);
            button.AddComponent<BoxCollider>();
            button.AddComponent<GameButton>();
        }
        deck = &CreateGameObject("Deck", t).AddComponent<CardDeck>();
        table->Deck = deck;
        // Comes after the deck has been created, since it writes to the deck's list.
        UseDeckOf("7", "Heart", 7);
        table->WinCoinsText = &Text("WinCoins");
        table->WinDealerText = &Text("WinDealer");
    }

    // UI texts are created without a parent, and the table reaches them through the two fields set
    // in Build.
    static UIText& Text(const char* name) {
        GameObject& object = CreateGameObject(name);
        object.AddComponent<UIRect>();
        return object.AddComponent<UIText>();
    }

    // Changes only the list the deck is filled from. Cards already in the deck stay until its next
    // Reset, which the first guess brings about.
    void UseDeckOf(const std::string& text, const std::string& symbol, int pattern,
                   int count = 52) {
        deck->m_itemList = {{count, cards->Def(text, symbol, pattern)}};
    }

    // Goes through the button's own mouse handler, so the way from button to table is tested too;
    // OnButton would skip it. A failed ASSERT here leaves only this helper, and the test goes on.
    void Press(const char* button, const char* message) {
        GameObject* object = GameObject::Find(button);
        ASSERT_NE(object, nullptr);
        object->GetComponent<GameButton>()->Message = message;
        object->GetComponent<GameButton>()->OnMouseDown();
    }

    // True only after the load has taken effect, which is at the end of the frame that asked for
    // it.
    bool Returned() const { return SceneManager::activeSceneName() == "Brasswick"; }
    // The name must be that of an existing child, as the result of Find is used directly.
    GameObject& Child(const char* name) const {
        return table->transform().Find(name)->gameObject();
    }
    // Looks through the whole play log, so a test that cares when a sound was played clears the
    // log first.
    bool Played(const std::string& clip) const {
        const auto& log = Audio::playLog();
        return std::any_of(log.begin(), log.end(),
                           [&clip](const auto& record) { return record.clip == clip; });
    }

    std::unique_ptr<CardScene> cards;
    // Owned by the scene, unlike cards; null until the first Build.
    CardGame* table = nullptr;
    CardDeck* deck = nullptr;
};

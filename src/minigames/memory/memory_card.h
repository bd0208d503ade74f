#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/ref.h"

class GameObject;
class Logic;
class Sprite;

// One card of the memory board. Its renderer draws the back with material 0 and the face with
// material 1; its animation turns it over with "Flip_show" and back with "Flip_hide", and its
// audio source plays the turn.
class MemoryCard : public Behaviour {
  public:
    int cardnumber = 0;
    Ref<Logic> logic;
    bool selected = false;
    bool winner = false;
    int cardValue = 0;
    Ref<GameObject> Cameraa;

    void Start() override;

    void SetMemorycard(const Sprite* t, int number, int value);
    // The player's turn of this card; a card opens only once.
    void Show();
    void Hide();
    void RemoveCard();

    Routine CreateRoutine(std::string_view name) override;

    static constexpr size_t kFaceMaterial = 1;
    static constexpr const char* kFlipShow = "Flip_show";
    static constexpr const char* kFlipHide = "Flip_hide";
    static constexpr const char* kRemove = "Remove";

  private:
    Routine Remove();
    void Play(const char* clip);
};

#pragma once

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/sdk/die.h"

class AudioClip;
class RandomGenerator;

// The dice-rolling scene component the game talks to, standing in for a packaged one: dice with
// physics in a tray, and the values they roll. Roll draws every die's value from the engine's
// seeded generator, uniform 1 to 6, at the throw: the odds are exact and the tumble that follows
// is only for the eye, each die turning up its drawn value as it comes to rest. The dice start
// where the scene put them and are thrown up the tray (+y), fanned out, spinning.
class DiceRoller : public Behaviour {
  public:
    std::vector<Ref<Die>> dice;
    float throwSpeedMin = 9.0f;
    float throwSpeedMax = 12.0f;
    float spreadDegrees = 20.0f;
    float spinMax = 900.0f;
    // Played on the roller's own audio source at the throw.
    const AudioClip* throwClip = nullptr;
    // Called once when every die has come to rest after a roll.
    std::function<void()> onRest;

    // Throws all dice; ignored while they roll.
    void Roll();
    bool rolling() const { return rolling_; }
    // The values of the last roll, one per die; empty before the first.
    const std::vector<int>& values() const { return values_; }
    int total() const;

    void Update() override;

  private:
    std::vector<int> values_;
    bool rolling_ = false;
};

// The roll itself: count dice, each uniform in 1..6.
std::vector<int> DrawDice(RandomGenerator& generator, int count);

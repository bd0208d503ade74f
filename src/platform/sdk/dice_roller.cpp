#include "platform/sdk/dice_roller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "platform/audio/audio_source.h"
#include "platform/debug.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/sdk/die.h"

std::vector<int> DrawDice(RandomGenerator& generator, int count) {
    std::vector<int> values;
    values.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) values.push_back(generator.Range(1, Die::kFaces + 1));
    return values;
}

int DiceRoller::total() const {
    return std::accumulate(values_.begin(), values_.end(), 0);
}

void DiceRoller::Roll() {
    if (rolling_) return;
    RandomGenerator& random = Random::Engine();
    values_ = DrawDice(random, static_cast<int>(dice.size()));
    std::string line = "Dice rolled";
    for (int value : values_) {
        line += ' ';
        line += std::to_string(value);
    }
    Debug::Log(line);
    const float count = static_cast<float>(dice.size());
    for (size_t i = 0; i < dice.size(); ++i) {
        Die* die = dice[i].get();
        if (die == nullptr) continue;
        // Fanned out from the middle of the throw, each die a little off its own line.
        const float fan = count > 1 ? (static_cast<float>(i) / (count - 1) - 0.5f) : 0;
        const float degrees = fan * spreadDegrees + random.Range(-spreadDegrees, spreadDegrees) / 2;
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float speed = random.Range(throwSpeedMin, throwSpeedMax);
        const float spin = random.Range(-spinMax, spinMax);
        die->Throw(values_[i], {speed * std::sin(radians), speed * std::cos(radians)}, spin,
                   random.Next());
    }
    rolling_ = true;
    if (auto* source = GetComponent<AudioSource>(); source && throwClip)
        source->PlayOneShot(throwClip);
}

void DiceRoller::Update() {
    if (!rolling_) return;
    for (const Ref<Die>& die : dice) {
        if (die && !die->resting()) return;
    }
    rolling_ = false;
    if (onRest) onRest();
}

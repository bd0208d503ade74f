#pragma once

// Class-level coin values that outlive scene loads: a bonus scene's prize, the card gamble's
// stake or the score to post travel between the slot machine and the other scenes in them.
// Every instance of one carrier class sees the same coins.
template <class Carrier>
class CoinCarrier {
  public:
    static inline float coins = 0;
    float tempCoins = 0;

    float getCoins() {
        tempCoins = coins;
        return coins;
    }
    void setCoins(float coin) { coins = coin; }
};

class BetScore : public CoinCarrier<BetScore> {
  public:
    static inline bool isBetGame = false;
};

class WheelScore : public CoinCarrier<WheelScore> {};

class MemoryScore : public CoinCarrier<MemoryScore> {};

// The score to post: whole coins.
class Score {
  public:
    static inline float coins = 0;
    int tempCoins = 0;

    int getCoins() {
        tempCoins = static_cast<int>(coins);
        return tempCoins;
    }
};

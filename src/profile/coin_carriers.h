#pragma once

// Class-level coin values that outlive scene loads: a bonus scene's prize, the card gamble's
// stake or the score to post travel between the slot machine and the other scenes in them.
class BetScore {
  public:
    static inline float coins = 0;
    static inline bool isBetGame = false;
    float tempCoins = 0;

    float getCoins() {
        tempCoins = coins;
        return coins;
    }
    void setCoins(float coin) { coins = coin; }
};

class WheelScore {
  public:
    static inline float coins = 0;
    float tempCoins = 0;

    float getCoins() {
        tempCoins = coins;
        return coins;
    }
    void setCoins(float coin) { coins = coin; }
};

class MemoryScore {
  public:
    static inline float coins = 0;
    float tempCoins = 0;

    float getCoins() {
        tempCoins = coins;
        return coins;
    }
    void setCoins(float coin) { coins = coin; }
};

class Score {
  public:
    static inline float coins = 0;
    int tempCoins = 0;

    int getCoins() {
        tempCoins = static_cast<int>(coins);
        return tempCoins;
    }
};

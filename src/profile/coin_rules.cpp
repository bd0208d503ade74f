#include "profile/coin_rules.h"

#include <algorithm>
#include <cmath>

namespace CoinRules {

Balance Add(double coins, double amount) {
    const double sum = coins + amount;
    const double capped = std::clamp(sum, -kMaxCoins, kMaxCoins);
    return {capped, capped != sum};
}

}  // namespace CoinRules

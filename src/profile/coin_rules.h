#pragma once

// Coins are whole numbers held in doubles, exact to the coin below 2^53 (a 32-bit float drops
// odd coins from 2^24 on). The balance stops at kMaxCoins, the largest round number below that,
// so every sum of two amounts within it is still exact or else beyond it.
namespace CoinRules {

inline constexpr double kMaxCoins = 9e15;

// A balance after a credit or debit: within ±kMaxCoins, and whether the cap cut it.
struct Balance {
    double coins;
    bool capped;
};
Balance Add(double coins, double amount);

}  // namespace CoinRules

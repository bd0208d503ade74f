#pragma once

// Designer-facing enumerations and fixed symbol roles of the slot machine. The component's records
// alias them (IconInfo::IconType, IconInfo::Frequency, LineNumbersInfo::slot) so that the pure
// rules and the records share one definition.
namespace slots {

enum class IconType { Normal, Bonus, Scatter, Wild };

// Weight of a symbol on generated strips: accepted by the strip draw with 1 / (value + 1).
enum class Frequency { MostCommon, Common, LessCommon, Rare };

// Row a payline crosses on one reel.
enum class slot { Top, Middle, Bottom };

enum class PayoutOrder { fromLeft, fromRight };

// Symbol IDs with fixed roles (indices into the symbol table).
inline constexpr int kCherryID = 0;
inline constexpr int kSingleBarID = 1;
inline constexpr int kDoubleBarID = 2;
inline constexpr int kTripleBarID = 3;
inline constexpr int kRedSevenID = 4;
inline constexpr int kBlueSevenID = 5;
inline constexpr int kTripleWildID = 6;
inline constexpr int kFiftyWildID = 7;
// Stands in for the fifty-times wild on the first two reels.
inline constexpr int kFiftyWildStandInID = 8;

}  // namespace slots

#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"
#include "platform/ref.h"
#include "slots/slot_enums.h"

class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
class TextLabel;

// The slot machine's designer records: plain data that the scene builder fills,
// except ReelInfo and SlotInfo, which the strip build fills on every spin.

// One symbol of the symbol table; its index is the symbol ID.
struct IconInfo {
    using IconType = slots::IconType;
    using Frequency = slots::Frequency;

    std::string Name;
    const Sprite* sprite = nullptr;
    std::vector<const Sprite*> spriteAnimation;
    // Seconds each animation frame stays on screen.
    float animatedFramesPerSecond = 0;
    IconType iconType = IconType::Normal;
    Frequency frequency = Frequency::MostCommon;
    float xTwo = 0;
    float xThree = 0;
    float xFour = 0;
    float xFive = 0;
};

// One cell of a strip.
struct SlotInfo {
    int ID = 0;
    Ref<GameObject> sprite;
    Vector2 size;
    bool canAnimate = false;
    bool animating = false;
    bool collided = false;
};

// One reel at run time; slotOrder[0] is the lowest cell, the last three are the
// resting face.
struct ReelInfo {
    Ref<GameObject> reel;
    std::vector<SlotInfo> slotOrder;
    bool spinning = false;
    float targetPosition = 0;
};

// Rows of one payline; only the first three are read by a three-reel machine.
struct LineNumbersInfo {
    using slot = slots::slot;

    slot firstReel = slot::Top;
    slot secondReel = slot::Top;
    slot thirdReel = slot::Top;
    slot forthReel = slot::Top;
    slot fifthReel = slot::Top;
};

struct LineInfo {
    LineNumbersInfo LineNumbers;
    // A positive x puts the number box on the right and the line is drawn right
    // to left.
    Vector3 lineBoxPosition;
    Ref<GameObject> lineParent;
    Color thisColor;
    float winningValue = 0;
    bool winner = false;
    std::vector<Vector3> anchorPositions;
    std::vector<int> lineNumbers;
    int winningIconID = 0;
    // Per reel the row of the cell to animate, or 4 for none.
    std::vector<int> winningIconIDs;
};

struct LinesInfo {
    const Sprite* lineBlock = nullptr;
    Vector2 lineBoxSize;
    float lineNumberSize = 0;
    std::string lineShader;
    float lineWidth = 0;
    std::vector<LineInfo> lineInfo;
};

struct BonusItemInfo {
    Ref<GameObject> object;
    float valueOpacity = 0;
};

// The pick-bonus set-up.
struct BonusInfo {
    Ref<GameObject> bonusText;
    Ref<GameObject> bonusBackground;
    Ref<GameObject> bonusInfoParent;
    Ref<TextLabel> bonusAmountText;
    Ref<Camera> bonusCamera;
    std::vector<BonusItemInfo> bonusItemInfo;
    std::vector<float> winningAmounts;
    std::vector<Ref<SpriteRenderer>> fadeObjects;
};

struct ButtonInfo {
    enum class FunctionType {
        Spin,
        DecreaseLines,
        IncreaseLines,
        DecreaseBet,
        IncreaseBet,
        PayTable,
        MaxBet,
        Settings,
        Lobby,
        Boost,
        CollectBonus,
    };

    Ref<GameObject> sprite;
    const Sprite* buttonUp = nullptr;
    const Sprite* buttonDown = nullptr;
    FunctionType functionType = FunctionType::Spin;

    // A press calls the machine's operation of this name.
    static constexpr std::string_view NameOf(FunctionType type) {
        constexpr std::array<std::string_view, 11> kNames = {
            "Spin",   "DecreaseLines", "IncreaseLines", "DecreaseBet", "IncreaseBet", "PayTable",
            "MaxBet", "Settings",      "Lobby",         "Boost",       "CollectBonus"};
        return kNames[static_cast<size_t>(type)];
    }
};
static_assert(ButtonInfo::NameOf(ButtonInfo::FunctionType::CollectBonus) == "CollectBonus");

struct DisplayInfo {
    enum class FunctionType { LineCount, BetAmount, TotalBet, TotalWin };

    Ref<TextLabel> textObject;
    FunctionType functionType = FunctionType::LineCount;
};

struct PayoutInfo {
    int amount = 0;
    int ID = 0;
};

using PayoutOrder = slots::PayoutOrder;

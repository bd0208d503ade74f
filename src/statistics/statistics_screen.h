#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"
#include "statistics/statistics_store.h"

class GameObject;
class Sprite;
class SpriteRenderer;
class TextLabel;

// The statistics screen, on its root beside its overlay: the figures of StatisticsFigures for the
// machine the player is at beside those of all machines, and that machine's last spins a page
// at a time, newest first, read from the store each time it opens. The player's reset (after its
// confirmation) forgets them all.
class StatisticsScreen : public Behaviour {
  public:
    struct FigureRow {
        Ref<TextLabel> label;
        Ref<TextLabel> machine;
        Ref<TextLabel> total;
    };
    struct SpinRow {
        Ref<GameObject> root;
        Ref<TextLabel> time;
        Ref<TextLabel> lines;
        Ref<TextLabel> bet;
        Ref<TextLabel> win;
        // Reel by reel, as the face is kept.
        std::vector<Ref<SpriteRenderer>> cells;
    };

    std::vector<FigureRow> figures;
    std::vector<SpinRow> spins;
    Ref<TextLabel> pageText;
    Ref<TextLabel> emptyText;
    // Symbol pictures by ID. A reel that rested on a blank gap shows its symbols faint.
    std::vector<const Sprite*> symbols;
    // The scene name of the machine the player is at.
    std::function<std::string()> machine;
    // The machine's exact line return at its current lines and bet.
    std::function<double()> machineReturn;
    int page = 0;

    // Reads the store and shows the first page.
    void Refresh();
    void NextPage();
    void PreviousPage();
    int pages() const;
    // Forgets the statistics (the confirmation has been given).
    void ResetStatistics();

  private:
    void ShowPage();
    void ShowFace(const SpinRow& row, const SpinRecord& spin) const;
    std::vector<SpinRecord> history_;
};

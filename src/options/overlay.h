#pragma once

#include <functional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

// A screen laid over the machine, shown and hidden as a whole: the object it sits on is its root.
// Overlays lie in layers by order, and the back key closes the top one that is shown.
class Overlay : public Behaviour {
  public:
    int order = 0;
    // Fills the screen just before it shows.
    std::function<void()> onShow;

    void Show();
    void Hide();
    bool shown() const;

    // The shown one with the highest order, or null.
    static Overlay* Top(const std::vector<Ref<Overlay>>& overlays);
};

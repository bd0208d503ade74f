#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input_script.h"
#include "platform/math_types.h"

// Plays a headless input script into the input state, each event on the first frame whose game
// time has reached it. Taps and keys are released one frame after they were pressed.
class InputPlayer {
  public:
    // Finds the screen point (origin bottom-left) of a named object for tap-object.
    using Locator = std::function<std::optional<Vector2>(std::string_view name)>;

    InputPlayer(std::vector<InputEvent> events, Locator locate);

    // Called once per frame from the input step.
    void Feed(double now);
    bool finished() const { return next_ >= events_.size() && pendingRelease_.empty(); }

  private:
    struct Release {
        bool pointer;
        Vector2 at;
        int key;
    };

    void Apply(const InputEvent& event);

    std::vector<InputEvent> events_;
    Locator locate_;
    size_t next_ = 0;
    std::vector<Release> pendingRelease_;
};

/*
 * Holds one shared switch and a table from flash frames to steady ones, which Shown consults only
 * while the switch is on.
 */
#include "platform/render/motion.h"

#include <unordered_map>

namespace {
struct MotionState {
    bool reduced = false;
    // Keyed by flash frame; holds bare pointers and owns neither sprite.
    std::unordered_map<const Sprite*, const Sprite*> steady;
};

MotionState& State() {
    static MotionState state;
    return state;
}
}  // namespace

bool Motion::reduced() {
    return State().reduced;
}

void Motion::SetReduced(bool reduced) {
    State().reduced = reduced;
}

void Motion::SetSteadyFrame(const Sprite* flash, const Sprite* steady) {
    if (steady == nullptr) {
        State().steady.erase(flash);
    } else {
        State().steady[flash] = steady;
    }
}

const Sprite* Motion::Shown(const Sprite* sprite) {
    const MotionState& state = State();
    if (!state.reduced) return sprite;
    // Looked up once: a steady frame that has its own pairing is not followed further.
    const auto found = state.steady.find(sprite);
    return found == state.steady.end() ? sprite : found->second;
}

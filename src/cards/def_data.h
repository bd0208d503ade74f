#pragma once

#include <string>

// The slot-machine scene the card table returns to.
struct DefData {
    static inline std::string mainScene = "Brasswick";
};

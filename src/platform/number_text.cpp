#include "platform/number_text.h"

#include <cmath>
#include <sstream>

std::string NumberText(float value) {
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15f) {
        return std::to_string(static_cast<long long>(value));
    }
    std::ostringstream out;
    out << value;
    return out.str();
}

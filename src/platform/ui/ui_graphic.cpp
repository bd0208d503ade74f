#include "platform/ui/ui_graphic.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/ui/ui_rect.h"

namespace {
std::vector<UIGraphic*>& Registry() {
    static auto* graphics = new std::vector<UIGraphic*>;
    return *graphics;
}
uint64_t nextCreationOrder = 0;
}  // namespace

UIGraphic::UIGraphic() : creationOrder_(nextCreationOrder++) {
    Registry().push_back(this);
}

UIGraphic::~UIGraphic() {
    std::erase(Registry(), this);
}

UIRect* UIGraphic::rect() const {
    return gameObject().GetComponent<UIRect>();
}

Color UIGraphic::tinted() const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a};
}

const std::vector<UIGraphic*>& UIGraphic::all() {
    return Registry();
}

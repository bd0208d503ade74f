#pragma once

#include <cstdint>
#include <vector>

#include "platform/behaviour.h"
#include "platform/math_types.h"

class UIRect;

// A retained widget drawn in screen space after the world cameras, in ascending
// sortingOrder, then in creation order. It draws into its object's UIRect.
class UIGraphic : public Behaviour {
  public:
    UIGraphic();
    ~UIGraphic() override;

    int sortingOrder = 0;
    Color color = Color::white();
    // Multiplied into color by a button that uses this graphic as its target.
    Color stateTint = Color::white();

    // Draws through the DrawList.
    virtual void DrawUI(const Rect& box) = 0;
    // The object's UIRect, or null.
    UIRect* rect() const;

    uint64_t creationOrder() const { return creationOrder_; }
    static const std::vector<UIGraphic*>& all();

  protected:
    Color tinted() const;

  private:
    uint64_t creationOrder_;
};

#pragma once

#include <functional>

#include "platform/behaviour.h"
#include "platform/ref.h"

class GameObject;
class SpriteRenderer;
class TextLabel;

// A slider of whole percents on a panel, on the object whose collider spans its track (centred
// on it): a press puts the knob under the pointer and dragging moves it, each change reported as
// it happens.
class PanelSlider : public Behaviour {
  public:
    // World length of the track.
    float width = 0;
    static constexpr int kMaxValue = 100;
    int value = kMaxValue;
    Ref<GameObject> knob;
    // Drawn from the track's left end, its width the value's share of the track.
    Ref<SpriteRenderer> fill;
    Ref<TextLabel> valueText;
    std::function<void(int)> onChange;

    // Shows the value without reporting it.
    void SetValue(int percent);

    void OnMouseDown() override;
    void OnMouseUp() override;
    void Update() override;

  private:
    void Follow();
    bool dragging_ = false;
};

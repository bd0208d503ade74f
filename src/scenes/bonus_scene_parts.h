#pragma once

#include <functional>
#include <string>

#include "platform/game_object.h"
#include "platform/render/text_raster.h"

class UIButton;
class UIImage;
class UIText;

// Screen-space widgets the bonus scenes build their panels, captions and buttons from.
// Positions are the widget's centre in game-view pixels (600 × 1024, origin top-left).
namespace BonusParts {
UIImage& Image(const std::string& name, const std::string& art, Vector2 centre, Vector2 size,
               int order, Transform* parent = nullptr);
UIText& Text(const std::string& name, const std::string& text, Vector2 centre, Vector2 size,
             int fontSize, Color color, int order, Transform* parent = nullptr,
             FontStyle style = FontStyle::Bold);
// A picture button with an optional caption; it clicks audibly and then runs the action.
UIButton& Button(const std::string& name, const std::string& art, const std::string& caption,
                 Vector2 centre, Vector2 size, int order, Transform* parent,
                 std::function<void()> action);
}  // namespace BonusParts

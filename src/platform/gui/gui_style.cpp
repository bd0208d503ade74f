/*
 * Finds styles by name inside a skin and builds the default skin. A lookup compares the styles'
 * own name fields, built-in ones first, so a custom style with a built-in's name is not reached.
 * The results point into the skin itself: edits through them change it, and growing customStyles
 * can leave earlier pointers to custom styles dangling.
 */
#include "platform/gui/gui_style.h"

#include <algorithm>
#include <cctype>

#include "platform/debug.h"

namespace {
bool SameName(std::string_view a, std::string_view b) {
    // Different lengths compare unequal. The casts matter because tolower is undefined for
    // negative char values.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}
}  // namespace

GuiStyle* GuiSkin::FindStyle(std::string_view name) {
    for (GuiStyle* builtIn :
         {&box, &button, &label, &textField, &horizontalSlider, &horizontalSliderThumb}) {
        if (SameName(builtIn->name, name)) return builtIn;
    }
    for (GuiStyle& custom : customStyles) {
        if (SameName(custom.name, name)) return &custom;
    }
    return nullptr;
}

GuiStyle& GuiSkin::GetStyle(std::string_view name) {
    if (GuiStyle* found = FindStyle(name)) return *found;
    Debug::LogWarning("Unable to find style '" + std::string(name) + "' in skin");
    static GuiStyle none;
    // All misses share this one object; resetting it drops whatever an earlier caller wrote to it.
    none = GuiStyle{};
    return none;
}

GuiSkin GuiSkin::Default() {
    GuiSkin skin;
    skin.box.name = "Box";
    skin.box.backgroundColor = {0.1f, 0.1f, 0.12f, 0.75f};
    skin.box.borderColor = {0.35f, 0.35f, 0.4f, 0.9f};
    skin.box.alignment = TextAnchor::UpperCenter;
    skin.box.padding = {4, 4, 4, 4};

    skin.button.name = "Button";
    skin.button.backgroundColor = {0.26f, 0.27f, 0.3f, 0.95f};
    skin.button.borderColor = {0.5f, 0.5f, 0.55f, 1};
    skin.button.alignment = TextAnchor::MiddleCenter;
    // The order is left, right, top, bottom: a 100 x 30 button leaves 88 x 24 for its text.
    skin.button.padding = {6.0f, 6.0f, 3.0f, 3.0f};

    skin.label.name = "Label";
    skin.label.textColor = {0.92f, 0.92f, 0.92f, 1};
    skin.label.wordWrap = true;
    skin.label.padding = {2, 2, 2, 2};

    skin.textField.name = "TextField";
    skin.textField.backgroundColor = {0.05f, 0.05f, 0.06f, 0.95f};
    skin.textField.borderColor = {0.45f, 0.45f, 0.5f, 1};
    skin.textField.alignment = TextAnchor::MiddleLeft;
    skin.textField.padding = {4, 4, 2, 2};

    skin.horizontalSlider.name = "HorizontalSlider";
    skin.horizontalSlider.backgroundColor = {0.15f, 0.15f, 0.17f, 0.9f};
    skin.horizontalSliderThumb.name = "HorizontalSliderThumb";
    skin.horizontalSliderThumb.backgroundColor = {0.7f, 0.7f, 0.75f, 1};
    return skin;
}

/*
 * Each frame, boxes whose index is below the machine's line count get the lit sprite, the rest the
 * unlit.
 */
#include "slots/line_number_boxes.h"

#include "platform/render/sprite_renderer.h"
#include "slots/vegas_slots.h"

void LineNumberBoxes::Update() {
    if (!machine) return;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        if (boxes[i]) boxes[i]->sprite = i < machine->lineCount ? lit : unlit;
    }
}

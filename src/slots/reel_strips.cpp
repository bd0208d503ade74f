#include "slots/vegas_slots.h"

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/sprite_renderer.h"
#include "slots/strip_rules.h"

void VegasSlots::GenerateNewReels() {
    StorePreviousFaceIcons();
    RemovePreviousReels();
    UpdateAmountOfReels();
    UpdateIconsPerReel();
    PopulateFaceIcons();
}

void VegasSlots::StorePreviousFaceIcons() {
    prevFaceIcons.resize(reelInfo.size() * slots::kRowsPerReel);
    if (iconsSet) prevFaceIcons = faceIcons;
}

void VegasSlots::RemovePreviousReels() {
    for (ReelInfo& reel : reelInfo) {
        for (SlotInfo& cell : reel.slotOrder) {
            if (cell.sprite) DestroyImmediate(cell.sprite.get());
        }
    }
    for (ReelInfo& reel : reelInfo) {
        if (reel.reel) DestroyImmediate(reel.reel.get());
    }
}

void VegasSlots::UpdateAmountOfReels() {
    reelInfo.assign(numOfReels, ReelInfo{});
    for (int r = 0; r < numOfReels; ++r) {
        GameObject& holder = CreateGameObject("Reel " + std::to_string(r));
        holder.transform().SetParent(&transform(), true);
        holder.AddComponent<AudioSource>().playOnAwake = false;
        reelInfo[r].reel = &holder;
    }
}

void VegasSlots::UpdateIconsPerReel() {
    RandomGenerator& rng = Random::Engine();
    const int symbols = static_cast<int>(iconInfo.size());
    // Read at the moment of drawing: the bonus boost changes a frequency between
    // builds.
    auto frequencyOf = [this](int g) { return iconInfo[g].frequency; };
    for (int r = 0; r < numOfReels; ++r) {
        ReelInfo& reel = reelInfo[r];
        blankReel[r] = slots::DrawBlankStop(rng);
        const int length = StripLength(r);
        reel.slotOrder.resize(length);
        for (int i = 0; i < length; ++i) {
            SlotInfo& cell = reel.slotOrder[i];
            GameObject& object = CreateGameObject("Slot " + std::to_string(i));
            object.transform().localScale = Vector3(iconSize, iconSize, 1);
            auto& renderer = object.AddComponent<SpriteRenderer>();
            cell.sprite = &object;
            if (symbols > 0) {
                const int drawn = slots::DrawCell(rng, r, symbols, frequencyOf);
                // From the second build on, the first three cells repeat the face the
                // player last saw, bottom up, so the reel starts moving from it.
                cell.ID = (iconsSet && i < slots::kRowsPerReel)
                              ? prevFaceIcons[r * slots::kRowsPerReel + (2 - i)]
                              : drawn;
                // The previous face may name symbols of a table that has since shrunk.
                if (cell.ID < symbols) renderer.sprite = iconInfo[cell.ID].sprite;
            }
            const Bounds bounds = renderer.bounds();
            cell.size = Vector2(bounds.size.x, bounds.size.y);
            const float holderY = reel.reel->transform().position().y;
            object.transform().SetPosition(
                Vector3(slots::CellX(r, cell.size.x, reelOffset, reelSpace),
                        holderY + static_cast<float>(i) * cell.size.y, 0));
            object.transform().SetParent(&reel.reel->transform(), true);
        }
        const float cellHeight = reel.slotOrder.empty() ? 0 : reel.slotOrder[0].size.y;
        RepositionReel(r, -cellHeight);
        reel.targetPosition =
            slots::RestHeight(length, cellHeight, reelOffsetY, blankReel[r], blankOffset);
    }
    prevIconCount = iconsPerReel;
}

void VegasSlots::PopulateFaceIcons() {
    faceIcons.assign(reelInfo.size() * slots::kRowsPerReel, 0);
    faceSprites.assign(faceIcons.size(), 0);
    for (int r = 0; r < static_cast<int>(reelInfo.size()); ++r) {
        const int length = static_cast<int>(reelInfo[r].slotOrder.size());
        for (int k = 0; k < slots::kRowsPerReel; ++k) {
            const int index = slots::FaceCellIndex(length, k);
            faceIcons[r * slots::kRowsPerReel + k] = reelInfo[r].slotOrder[index].ID;
            faceSprites[r * slots::kRowsPerReel + k] = index;
        }
    }
}

void VegasSlots::RepositionReel(int ID, float yPos) {
    if (ID < 0 || ID >= static_cast<int>(reelInfo.size()) || !reelInfo[ID].reel) return;
    Transform& holder = reelInfo[ID].reel->transform();
    const Vector3 at = holder.position();
    holder.SetPosition(Vector3(at.x, yPos, at.z));
}

int VegasSlots::StripLength(int reel) const {
    return slots::StripLength(reel, iconsPerReel, iconsPerReelDifference);
}

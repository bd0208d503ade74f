/*
 * Drives a card through its life: the first Update builds the mesh, and later ones move the card
 * while it is in flight. SetFlyTarget only records the start time and the two end points; Update
 * works out the position and the turn from the time elapsed, so the flight does not depend on the
 * frame rate.
 */
#include "cards/card.h"

#include <cmath>

#include "cards/card_rules.h"
#include "platform/game_object.h"
#include "platform/render/material.h"
#include "platform/time.h"

// Pattern 2 is 8194 = 8192 + 2, so bits 13 and 1 are set and the pips sit at (0.5, 0.9) and (0.5,
// 0.1).
const int Card::patternBits[11] = {0,     128,   8194,  8322,  20485, 20613,
                                   20805, 20821, 21845, 23213, 121389};

const Vector2 Card::patternPos[17] = {
    {0.25f, 0.1f}, {0.5f, 0.1f}, {0.75f, 0.1f}, {0.25f, 0.4f}, {0.5f, 0.3f},  {0.75f, 0.4f},
    {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {0.25f, 0.6f}, {0.5f, 0.7f},  {0.75f, 0.6f},
    {0.25f, 0.9f}, {0.5f, 0.9f}, {0.75f, 0.9f}, {0.5f, 0.25f}, {0.5f, 0.75f},
};

CardAtlas* Card::Atlas() const {
    return Definition ? Definition->Atlas.get() : nullptr;
}

CardStock* Card::Stock() const {
    return Definition ? Definition->Stock.get() : nullptr;
}

bool Card::IsValid() const {
    return Definition && Atlas() != nullptr && Stock() != nullptr && Stock()->DefaultMaterial;
}

Color Card::GetSymbolColor(std::string_view symbol) {
    return CardRules::IsRedSuit(symbol) ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1};
}

void Card::TryBuild() {
    if (!m_built) Rebuild();
    m_built = true;
}

void Card::SetFlyTarget(Vector3 source, Vector3 target, float duration) {
    m_flying = true;
    m_flyTime = static_cast<float>(Time::time());
    m_flyDuration = duration;
    m_flySource = source;
    m_flyTarget = target;
}

void Card::Update() {
    // A build that fails is not tried again.
    TryBuild();
    if (!m_flying) return;
    const float t = static_cast<float>(Time::time()) - m_flyTime;
    Vector3 p = m_flyTarget;
    Vector3 rotation;
    // A duration of 0 fails this test at once, so the card lands without a division by zero.
    if (t < m_flyDuration) {
        const float u = t / m_flyDuration;
        p = Vector3::Lerp(m_flySource, m_flyTarget, u);
        // Lifted towards the viewer in mid-flight.
        p.z += std::sin(3.14f * u) * -2;
        // Face down for the first quarter, then turning up, slowly at first.
        const float c = Mathf::Clamp01(u - 0.25f) / 0.75f;
        rotation = {0, (1 - c * c) * -180.0f, 0};
    } else {
        // The landing frame still writes the exact target below; after it the transform is left
        // alone.
        m_flying = false;
    }
    transform().SetPosition(p);
    transform().SetEulerAngles(rotation);
}

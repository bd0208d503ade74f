#include "cards/row_camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/time.h"

void RowCamera::Start() {
    homeX_ = transform().position().x;
}

void RowCamera::LateUpdate() {
    const auto* camera = GetComponent<Camera>();
    if (camera == nullptr || !table || table->m_dealer.empty() || !table->m_dealer.back()) return;
    const Card& last = *table->m_dealer.back();
    const float halfCard =
        (last.Stock() ? last.Stock()->Size.x / 2 : 0) * last.transform().lossyScale().x;
    const float right = last.m_flyTarget.x + halfCard + margin;
    const float wanted = std::max(homeX_, right - camera->orthographicSize * camera->aspect);
    Vector3 at = transform().position();
    at.x = Mathf::MoveTowards(at.x, wanted, speed * Time::deltaTime());
    transform().SetPosition(at);
}

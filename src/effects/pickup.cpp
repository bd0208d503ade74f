#include "effects/pickup.h"

#include "platform/game_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"

void Pickup::Start() {
    if (auto* collider = GetComponent<Collider>()) collider->isTrigger = true;
}

void Pickup::OnTriggerEnter2D(Collider& other) {
    if (other.GetComponent<CharacterController>() != nullptr) Destroy(&gameObject());
}

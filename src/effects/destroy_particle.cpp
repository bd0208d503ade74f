#include "effects/destroy_particle.h"

#include "platform/game_object.h"
#include "platform/render/particle_system.h"

void DestroyParticle::Update() {
    const auto* particles = GetComponent<ParticleSystem>();
    if (particles != nullptr && !particles->isAlive()) Destroy(&gameObject());
}

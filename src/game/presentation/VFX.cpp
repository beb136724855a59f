/*
 * Plays one burst each time its object is switched on. OnEnable first puts the particles back to
 * the centre at full size and opacity, as the last burst left them spread and faded, then moves,
 * shrinks and fades them together. The closing callback switches the object off, and OnDisable
 * kills the sequence so that a burst cut short cannot switch off a later one.
 */
#include "game/presentation/VFX.h"

#include <cmath>

#include "platform/engine/CloneMap.h"

void VFX::OnEnable() {
    sequence = Engine::Tweens::NewSequence();
    const size_t count = particles.size();
    // Gives 0.37, 0.74, then 0.74 - 0.63 = 0.11, as a fraction of the gap between neighbours: with
    // 8 particles, 45 degrees apart, 0.37 turns the ring by about 17 degrees.
    turn = turn + 0.37f > 1.0f ? turn - 0.63f : turn + 0.37f;
    for (size_t i = 0; i < count; ++i) {
        Engine::SpriteRenderer* particle = particles[i];
        Engine::GameObject& object = particle->Owner();
        object.SetLocalPosition({});
        object.SetLocalScale(Platform::Vec3::One());
        particle->SetAlpha(1);
        // Evenly around the circle, every other particle a little shorter, turned a bit per burst.
        // No random draws: effects must not change the game's one random sequence.
        const float angle = 6.2831853f * (static_cast<float>(i) + turn) / static_cast<float>(count);
        const float distance = spread * (i % 2 == 0 ? 1.0f : 0.72f);
        const Platform::Vec3 to{std::cos(angle) * distance, std::sin(angle) * distance, 0};
        sequence.Join(Engine::Tweens::LocalMove(object, to, duration).SetEase(Engine::Ease::OutCubic));
        sequence.Join(Engine::Tweens::Scale(object, endScale, duration).SetEase(Engine::Ease::InQuad));
        sequence.Join(Engine::Tweens::Fade(*particle, 0, duration).SetEase(Engine::Ease::InQuad));
    }
    sequence.AppendCallback([this] { Owner().SetActive(false); });
    sequence.SetLink(Owner());
}

void VFX::OnDisable() {
    sequence.Kill();
}

void VFX::OnCloned(const Engine::CloneMap& map) {
    for (auto*& particle : particles) {
        particle = map.Remap(particle);
    }
}

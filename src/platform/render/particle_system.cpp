/*
 * Simulates particles without stepping them: Emit stores each one's birth values, and States
 * computes where it is now from its age. Update only advances the shared clock and removes
 * particles past their lifetime. Ages are differences against that clock, so it must not be reset
 * while particles live. Gravity, lifetime and the start and end colours are read at evaluation
 * time, so changing them also affects particles already in flight.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

namespace engine {

ENGINE_REGISTER_TYPE(ParticleSystem, "ParticleSystem");

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("burstCount", &ParticleSystem::m_burstCount, FieldRange::Between(0, 10000))
        .Field("lifetime", &ParticleSystem::m_lifetime, FieldRange::Interval())
        .Field("startSpeed", &ParticleSystem::m_startSpeed, FieldRange::Speed())
        .Field("speedSpread", &ParticleSystem::m_speedSpread, FieldRange::Fraction())
        .Field("coneAngle", &ParticleSystem::m_coneAngle, FieldRange::Between(0, 180))
        .Field("gravity", &ParticleSystem::m_gravity, FieldRange::Speed())
        .Field("startSize", &ParticleSystem::m_startSize, FieldRange::Size())
        .Field("sizeSpread", &ParticleSystem::m_sizeSpread, FieldRange::Fraction())
        .Field("spin", &ParticleSystem::m_spin, FieldRange::Between(0, 36000))
        .Field("playOnAwake", &ParticleSystem::m_playOnAwake)
        .Field("colors", &ParticleSystem::m_colors)
        .Field("startColor", &ParticleSystem::m_startColor)
        .Field("endColor", &ParticleSystem::m_endColor);
}

void ParticleSystem::Awake() {
    if (m_playOnAwake) Play();
}

void ParticleSystem::Play() { Emit(m_burstCount); }

void ParticleSystem::Emit(int count) {
    constexpr int kMostAlive = 10000;
    // With 9990 alive, a request for 50 adds 10. At the limit, or for a negative count, nothing is
    // emitted.
    count = std::min(count, kMostAlive - aliveCount());
    if (count <= 0) return;
    const glm::vec3 origin = transform()->position();
    const glm::vec3 up = glm::normalize(transform()->up());
    // Two axes across the up axis, for the cone.
    const glm::vec3 side = std::abs(up.y) < 0.99f ? glm::normalize(glm::cross(up, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    // The cross product with world Y shrinks towards zero as up nears vertical and could not be
    // normalized reliably, hence the fixed X axis beyond 0.99.
    const glm::vec3 other = glm::cross(up, side);
    // 0 sends every particle straight along up, 90 covers a half sphere and 180 all directions.
    const float cone = glm::radians(std::clamp(m_coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.origin = origin;
        // Uniform over the cone's cap: cos of the tilt uniform between cos(cone) and 1.
        const float cosTilt = Random::Range(std::cos(cone), 1.0f);
        // Rounding could make the difference slightly negative, and its square root would be NaN.
        const float sinTilt = std::sqrt(std::max(0.0f, 1.0f - cosTilt * cosTilt));
        const float turn = Random::Range(0.0f, glm::two_pi<float>());
        const glm::vec3 dir = up * cosTilt + (side * std::cos(turn) + other * std::sin(turn)) * sinTilt;
        // Speed 5 with spread 0.3 gives 3.5 to 6.5.
        p.velocity = dir * (m_startSpeed * (1.0f + Random::Range(-m_speedSpread, m_speedSpread)));
        p.color = m_colors.empty() ? glm::vec4(1.0f) : m_colors[static_cast<size_t>(Random::Range(0, static_cast<int>(m_colors.size())))];
        p.spin = Random::Range(-m_spin, m_spin);
        p.size = m_startSize * (1.0f + Random::Range(-m_sizeSpread, m_sizeSpread));
        p.born = m_clock;
        m_particles.push_back(p);
    }
}

void ParticleSystem::Clear() { m_particles.clear(); }

void ParticleSystem::Update() {
    m_clock += Time::deltaTime();
    const float lifetime = m_lifetime;
    // Runs after the clock moves, so ages are current. With a lifetime of 0, particles vanish at
    // the next Update.
    std::erase_if(m_particles, [&](const Particle& p) { return m_clock - p.born >= lifetime; });
}

std::vector<ParticleSystem::State> ParticleSystem::States() const {
    std::vector<State> out;
    out.reserve(m_particles.size());
    const glm::vec3 g(0.0f, -9.81f * m_gravity, 0.0f);
    for (const Particle& p : m_particles) {
        const float t = m_clock - p.born;
        // The guard avoids dividing by zero; a lifetime of 0 or less counts as fully aged.
        const float life = m_lifetime > 0.0f ? std::clamp(t / m_lifetime, 0.0f, 1.0f) : 1.0f;
        State s;
        // Launched straight up at 5 with gravity 1, a particle is 5 - 4.905 = 0.095 above its
        // origin after one second. The origin is the birth position, so moving the object does not
        // drag living particles along.
        s.position = p.origin + p.velocity * t + 0.5f * g * t * t;
        // With the default colours, alpha at half life is 0.5 times the alpha of the particle's
        // own colour.
        s.color = p.color * (m_startColor + (m_endColor - m_startColor) * life);
        s.rotation = p.spin * t;
        s.size = p.size;
        out.push_back(s);
    }
    return out;
}

}  // namespace engine

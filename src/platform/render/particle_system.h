#pragma once
// ParticleSystem: bursts of small camera-facing squares. Each particle starts at the object's
// position with a speed along the object's up axis spread over a cone, falls with gravity, spins,
// and changes colour over its life (startColor to endColor, times its own pick of `colors`). The
// simulation runs in every run, headless too (only drawing needs a window); positions follow the
// motion's exact formula, so they are the same at any frame rate. Random picks use the engine's
// seeded generator.
//   { "type": "ParticleSystem", "burstCount": 80, "lifetime": 2.5, "startSpeed": 6, "speedSpread": 0.4,
//     "coneAngle": 35, "gravity": 0.5, "startSize": 0.18, "spin": 360, "playOnAwake": false,
//     "colors": ["#FF5A5F", "#FFC629"], "startColor": "#FFFFFF", "endColor": "#FFFFFF00" }
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/type_registry.h"
#include "platform/scene/behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        glm::vec3 origin{0.0f}, velocity{0.0f};  // world, at birth
        glm::vec4 color{1.0f};                   // its pick of `colors`
        float born = 0.0f;                       // the system's clock at birth
        float spin = 0.0f;                       // degrees per second
        float size = 1.0f;
    };
    struct State {                               // one particle now
        glm::vec3 position;
        glm::vec4 color;
        float rotation;                          // degrees about the view axis
        float size;
    };

    void Play();                                  // one burst of burstCount
    void Emit(int count);                         // count more particles now (at most 10000 alive)
    void Clear();                                 // every particle gone
    int aliveCount() const { return static_cast<int>(m_particles.size()); }
    std::vector<State> States() const;           // every living particle, for drawing and tests
    float age() const { return m_clock; }        // seconds the system has run

    int burstCount() const { return m_burstCount; }
    void setBurstCount(int n) { m_burstCount = n; }
    float lifetime() const { return m_lifetime; }
    void setLifetime(float s) { m_lifetime = s; }
    float startSpeed() const { return m_startSpeed; }
    void setStartSpeed(float s) { m_startSpeed = s; }
    float gravity() const { return m_gravity; }  // times 9.81 m/s² downwards
    void setGravity(float g) { m_gravity = g; }
    void setConeAngle(float degrees) { m_coneAngle = degrees; }
    void setSpeedSpread(float f) { m_speedSpread = f; }
    void setColors(std::vector<glm::vec4> colors) { m_colors = std::move(colors); }
    void setStartColor(const glm::vec4& c) { m_startColor = c; }
    void setEndColor(const glm::vec4& c) { m_endColor = c; }

    void Awake() override;   // a burst when playOnAwake
    void Update() override;  // ages the particles (scaled time) and drops the dead
    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    int m_burstCount = 30;
    float m_lifetime = 2.0f;
    float m_startSpeed = 5.0f;
    float m_speedSpread = 0.3f;   // each speed is startSpeed × (1 ± this)
    float m_coneAngle = 30.0f;    // degrees from the up axis
    float m_gravity = 1.0f;
    float m_startSize = 0.2f;
    float m_sizeSpread = 0.3f;
    float m_spin = 180.0f;        // degrees per second, either way, at most
    bool m_playOnAwake = false;
    std::vector<glm::vec4> m_colors;
    glm::vec4 m_startColor{1.0f};
    glm::vec4 m_endColor{1.0f, 1.0f, 1.0f, 0.0f};

    std::vector<Particle> m_particles;
    float m_clock = 0.0f;
};

}  // namespace engine

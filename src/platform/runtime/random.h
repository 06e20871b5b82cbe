#pragma once
// The engine-wide seeded random generator (one process-wide state, xoshiro128**):
// the same seed gives the same numbers on every platform and standard library.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s[4];
        bool operator==(const State&) const = default;
    };

    static void InitState(std::uint32_t seed);  // restarts the sequence from a seed
    static int Range(int min, int max);         // uniform in [min, max): max excluded; min when max <= min
    static float Range(float min, float max);   // uniform in [min, max]: both included (order of the two does not matter)
    static float value();                       // uniform in [0, 1], both included
    static glm::vec3 insideUnitSphere();        // uniform point in the unit ball (length <= 1)
    static glm::vec3 onUnitSphere();            // uniform point on the unit sphere (length 1)
    static glm::vec2 insideUnitCircle();        // uniform point in the unit disc (length <= 1)
    static State state();                       // the current state, to restore later
    static void SetState(const State& state);   // restores a saved state (an all-zero state is replaced by seed 0)
    static std::uint32_t NextUInt();            // the next raw 32-bit output
};

}  // namespace engine

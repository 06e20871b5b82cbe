#include "platform/runtime/random.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <random>

// xoshiro128** (Blackman and Vigna) on 32-bit words, seeded through splitmix32.
// Everything below uses only integer arithmetic and IEEE float operations with
// a fixed order, so a seed yields the same sequence everywhere. Standard library
// distributions are avoided on purpose: their algorithms differ between vendors.
//
// Until InitState is called, the state is seeded once from the system's entropy.

namespace engine {
namespace {

std::mutex g_mutex;
Random::State g_state{};
bool g_seeded = false;

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t SplitMix32(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

void Seed(std::uint32_t seed) {
    for (auto& word : g_state.s) word = SplitMix32(seed);
    // splitmix32 is a bijection of its counter, so four zero words cannot all come out; guard anyway.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
    g_seeded = true;
}

void EnsureSeeded() {
    if (g_seeded) return;
    std::random_device device;
    auto now = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Seed(device() ^ now);
}

std::uint32_t Next() {
    EnsureSeeded();
    std::uint32_t* s = g_state.s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable and every step is exact in float.
float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f); }

float Signed() { return Unit() * 2.0f - 1.0f; }

}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::lock_guard lock(g_mutex);
    Seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::lock_guard lock(g_mutex);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);  // 1 .. 2^32 - 1
    // Lemire's multiply-shift with rejection: unbiased for every span.
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        const auto threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float min, float max) {
    float t;
    {
        std::lock_guard lock(g_mutex);
        t = Unit();
    }
    // Measured from the nearer end, so that t = 0 gives min and t = 1 gives max
    // exactly (std::lerp would too, but its formula differs between libraries).
    const float span = max - min;
    float result = t <= 0.5f ? min + span * t : max - span * (1.0f - t);
    // Rounding may still step past an end by one ulp: keep the result inside.
    const float lo = std::fmin(min, max);
    const float hi = std::fmax(min, max);
    return std::fmin(std::fmax(result, lo), hi);
}

float Random::value() {
    std::lock_guard lock(g_mutex);
    return Unit();
}

glm::vec3 Random::insideUnitSphere() {
    std::lock_guard lock(g_mutex);
    // Rejection from the cube [-1, 1]^3 is exactly uniform; about half the draws are kept.
    for (;;) {
        glm::vec3 p(Signed(), Signed(), Signed());
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    std::lock_guard lock(g_mutex);
    for (;;) {
        glm::vec3 p(Signed(), Signed(), Signed());
        float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        if (lengthSquared <= 1.0f && lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

glm::vec2 Random::insideUnitCircle() {
    std::lock_guard lock(g_mutex);
    for (;;) {
        glm::vec2 p(Signed(), Signed());
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

Random::State Random::state() {
    std::lock_guard lock(g_mutex);
    EnsureSeeded();
    return g_state;
}

void Random::SetState(const State& state) {
    std::lock_guard lock(g_mutex);
    g_state = state;
    g_seeded = true;
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) Seed(0);
}

std::uint32_t Random::NextUInt() {
    std::lock_guard lock(g_mutex);
    return Next();
}

}  // namespace engine

/*
 * Collects service factories with their order numbers and returns them sorted, leaving the
 * registry intact for the next engine.
 */
#include "platform/runtime/frame_system.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/detail/system_factories.h"

namespace engine {
namespace {
std::vector<std::pair<int, SystemFactory>>& Factories() {
    // Built on first use, so static initialisers in other source files can register in any order.
    static std::vector<std::pair<int, SystemFactory>> factories;
    return factories;
}
}  // namespace

bool RegisterSystemFactory(int order, SystemFactory factory) {
    Factories().emplace_back(order, std::move(factory));
    return true;
}

std::vector<SystemFactory> RegisteredSystemFactories() {
    // A copy, because the loop below moves the factories out.
    auto factories = Factories();
    // Stable, so equal orders keep registration order: 20a, 10, 20b gives 10, 20a, 20b.
    std::stable_sort(factories.begin(), factories.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SystemFactory> ordered;
    ordered.reserve(factories.size());
    for (auto& entry : factories) ordered.push_back(std::move(entry.second));
    return ordered;
}

}  // namespace engine

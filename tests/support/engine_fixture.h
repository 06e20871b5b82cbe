#pragma once
// A fresh engine per test, optionally over a content folder of tests/fixtures/ and with its own
// seed or frame step. The static event hubs are emptied around every test (see static_hubs.h);
// a test that starts a second engine keeps its handlers unless it stops the first one itself.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"
#include "support/static_hubs.h"

namespace testsupport {

inline std::string FixturePath(const std::string& relative) { return fmt::format("{}/tests/fixtures/{}", BELTDROP_SOURCE_DIR, relative); }
inline std::string ContentPath() { return fmt::format("{}/content", BELTDROP_SOURCE_DIR); }

class EngineTest : public ::testing::Test {
protected:
    // A new engine in place of the running one (the hubs keep their handlers).
    void StartEngine(const engine::EngineConfig& config) {
        m_engine.reset();
        m_engine = std::make_unique<engine::Engine>(config);
    }
    void StartEngine(const std::string& contentDir = "", unsigned seed = 1) {
        engine::EngineConfig config;
        config.contentDir = contentDir;
        config.seed = seed;
        StartEngine(config);
    }
    // The running engine gone, and with it whatever its objects left in the static hubs.
    void StopEngine() {
        m_engine.reset();
        ResetStaticHubs();
    }
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }
    engine::Engine& eng() { return *m_engine; }
    void Frames(int n) { m_engine->RunFrames(n); }

    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testsupport

#pragma once
// A fresh engine per test, optionally over a content folder of tests/fixtures/.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/engine.h"

namespace testsupport {

inline std::string FixturePath(const std::string& relative) { return fmt::format("{}/tests/fixtures/{}", BELTDROP_SOURCE_DIR, relative); }
inline std::string ContentPath() { return fmt::format("{}/content", BELTDROP_SOURCE_DIR); }

class EngineTest : public ::testing::Test {
protected:
    void StartEngine(const std::string& contentDir = "", unsigned seed = 1) {
        m_engine.reset();
        engine::EngineConfig config;
        config.contentDir = contentDir;
        config.seed = seed;
        m_engine = std::make_unique<engine::Engine>(config);
    }
    void SetUp() override { StartEngine(); }
    void TearDown() override { m_engine.reset(); }
    engine::Engine& eng() { return *m_engine; }
    void Frames(int n) { m_engine->RunFrames(n); }

    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace testsupport

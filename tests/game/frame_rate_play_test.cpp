// The six levels of the shipped content played by the autoplay player at the frame rates of real
// devices, even and uneven: every level ends, and the outcome is that of 60 frames per second.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <memory>
#include <random>
#include <string>

#include "app/autoplay_player.h"
#include "app/level_reporter.h"
#include "platform/engine/engine.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_manager.h"
#include "support/engine_fixture.h"

namespace {

constexpr int kLevels = 6;
constexpr double kMaxGameSeconds = 600.0;  // six levels take about two minutes

struct Playthrough {
    std::vector<LevelReporter::LevelEnd> ends;
    int passes = 0;
    int total = 0;
    double seconds = 0;  // game time of the six levels
};

struct Rate {
    const char* name;
    float fps;
    float jitter;
};

void PrintTo(const Rate& rate, std::ostream* os) { *os << rate.name; }

class FrameRatePlayTest : public testsupport::EngineTest, public ::testing::WithParamInterface<Rate> {
protected:
    void SetUp() override {}

    // Plays from the first scene until six level ends, with frames of dt spread by up to +-jitter of it.
    Playthrough PlaySixLevels(float dt, float jitter) {
        Playthrough run;
        StartEngine(testsupport::ContentPath(), 1);
        EXPECT_FLOAT_EQ(engine::Time::maximumDeltaTime(), 0.1f) << "the game's longest frame";
        if (!engine::SceneManager::LoadSceneNow("Main")) return run;
        {
            LevelReporter reporter(nullptr);
            reporter.Attach();
            AutoplayPlayer autoplay;
            autoplay.Attach();
            std::mt19937 spread(7);
            while (reporter.levelEnds() < kLevels && eng().clock().time < kMaxGameSeconds) {
                reporter.BeforeFrame();
                autoplay.Update();
                const float u = static_cast<float>(spread() >> 8) / 16777216.0f;
                eng().Step(dt * (1.0f + jitter * (2.0f * u - 1.0f)));
            }
            run.ends = reporter.ends();
        }
        StopEngine();
        for (const auto& e : run.ends) {
            run.passes += e.passed;
            run.total += e.score;
            run.seconds += e.seconds;
        }
        return run;
    }

    // The run at 60 frames a second, played once for every rate.
    const Playthrough& Reference() {
        static const Playthrough run = PlaySixLevels(1.0f / 60.0f, 0.0f);
        return run;
    }
};

TEST_P(FrameRatePlayTest, EveryLevelEndsWithTheOutcomeOfSixtyFramesPerSecond) {
    const Rate rate = GetParam();
    const Playthrough& reference = Reference();
    ASSERT_EQ(reference.ends.size(), size_t(kLevels));
    ASSERT_EQ(reference.passes, kLevels);
    const Playthrough run = PlaySixLevels(1.0f / rate.fps, rate.jitter);
    ASSERT_EQ(run.ends.size(), size_t(kLevels)) << "a level never ended";
    EXPECT_EQ(run.passes, reference.passes);
    // The same levels in the same order, each within one point of its score at 60 per second.
    for (int i = 0; i < kLevels; ++i) {
        SCOPED_TRACE("level end " + std::to_string(i + 1) + ", " + run.ends[i].name);
        EXPECT_EQ(run.ends[i].name, reference.ends[i].name);
        EXPECT_NEAR(run.ends[i].score, reference.ends[i].score, 1);
    }
    EXPECT_NEAR(run.total, reference.total, 2);
    // The player may wait for another box here and there, but the game runs at the same pace.
    EXPECT_NEAR(run.seconds, reference.seconds, 0.15 * reference.seconds);
    if (std::getenv("BELTDROP_LEVEL_REPORT"))
        std::printf("%s: %d passed, total %d (60 per second: %d), %.1f s (%.1f s)\n", rate.name, run.passes, run.total, reference.total,
                    run.seconds, reference.seconds);
}

const Rate kRates[] = {{"fps144", 144, 0},   {"fps120", 120, 0},  {"fps90", 90, 0},   {"fps60", 60, 0},
                       {"fps45", 45, 0},     {"fps30", 30, 0},    {"fps24", 24, 0},   {"fps20", 20, 0},
                       {"fps144_uneven", 144, 0.3f}, {"fps60_uneven", 60, 0.3f}, {"fps24_uneven", 24, 0.3f}};

INSTANTIATE_TEST_SUITE_P(Rates, FrameRatePlayTest, ::testing::ValuesIn(kRates),
                         [](const ::testing::TestParamInfo<Rate>& info) { return std::string(info.param.name); });

}  // namespace

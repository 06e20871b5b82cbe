/*
 * Checks the mixer's group tree and the volumes that snapshots and exposed parameters give it. A
 * snapshot sets group volumes in decibels, at once or as a fade over real time; an exposed
 * parameter holds its group against snapshots until it is cleared. A group's gain is the product
 * of the linear gains from itself up to the root. Further tests build faulty trees and resolve
 * content references of the form mixer path, hash sign, name. The fixture loads one shared mixer
 * asset and advances the engine by frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_loader.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

// Gives the content tests a component with a plain snapshot reference, filled through reflection.
class SnapshotHolder : public Behaviour {
public:
    Ref<AudioMixerSnapshot> snapshot;
    static void Reflect(TypeBuilder<SnapshotHolder>& t) { t.Field("snapshot", &SnapshotHolder::snapshot); }
};
// Content uses the registered name, which differs from the class name.
ENGINE_REGISTER_TYPE(SnapshotHolder, "TestSnapshotHolder");

// Turns groups into names in the same order, so that one comparison checks both membership and
// order.
std::vector<std::string> Names(const std::vector<AudioMixerGroup*>& groups) {
    std::vector<std::string> out;
    for (auto* g : groups) out.push_back(g->name());
    return out;
}

class AudioMixerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        StartEngine(testsupport::FixturePath("audio"));
        // The content tests refer to this mixer by path and compare against these pointers, which
        // works because assets are shared instances.
        mixer = Resources::LoadAsset<AudioMixer>("audio/MainMixer");
        ASSERT_NE(mixer, nullptr);
        music = mixer->FindGroup("Music");
        sfx = mixer->FindGroup("SFX");
        ASSERT_TRUE(music && sfx);
    }
    AudioMixer* mixer = nullptr;
    AudioMixerGroup* music = nullptr;
    AudioMixerGroup* sfx = nullptr;
};

TEST_F(AudioMixerTest, GroupsComeInTreeOrderAndMatchBySubPath) {
    EXPECT_EQ(Names(mixer->FindMatchingGroups("")), (std::vector<std::string>{"Master", "Music", "SFX"}));
    EXPECT_EQ(Names(mixer->FindMatchingGroups("Master")), (std::vector<std::string>{"Master", "Music", "SFX"}));
    EXPECT_EQ(Names(mixer->FindMatchingGroups("Master/SFX")), (std::vector<std::string>{"SFX"}));
    EXPECT_TRUE(mixer->FindMatchingGroups("Voices").empty());
    EXPECT_EQ(sfx->parent(), mixer->FindGroup("Master"));
    EXPECT_EQ(sfx->path(), "Master/SFX");

    // Children follow their parent even when the file lists them first; siblings keep file order.
    auto* nested = AudioMixer::Create("Nested", {{"SFX", "Master"}, {"Ambience", "Music"}, {"Master", ""}, {"Music", "Master"}});
    // The walk goes down each branch before the next sibling. SFX precedes Music as in the list,
    // and Ambience, listed second, moves behind its parent Music.
    EXPECT_EQ(Names(nested->groups()), (std::vector<std::string>{"Master", "SFX", "Music", "Ambience"}));
    // A match brings the whole subtree of the group with it.
    EXPECT_EQ(Names(nested->FindMatchingGroups("Music")), (std::vector<std::string>{"Music", "Ambience"}));
}

TEST_F(AudioMixerTest, SnapshotTransitionAtOnceAndOverASecondOfRealTime) {
    EXPECT_FLOAT_EQ(sfx->volume(), 0.0f);  // the start snapshot "All" overrides the group's own -6 dB
    // A duration of zero applies the volumes inside the call.
    mixer->FindSnapshot("None")->TransitionTo(0);
    EXPECT_FLOAT_EQ(music->volume(), -80.0f);  // at once, without a frame
    EXPECT_FLOAT_EQ(sfx->volume(), -80.0f);
    EXPECT_EQ(sfx->gain(), 0.0f);

    Time::setTimeScale(0);  // snapshots run on real time: a paused game still fades
    mixer->FindSnapshot("Music")->TransitionTo(1.0f);
    // Half of the one-second fade from -80 dB to 0 dB, which gives -40 dB.
    Frames(30);
    EXPECT_NEAR(music->volume(), -40.0f, 1.0f);  // linear in dB
    EXPECT_FLOAT_EQ(sfx->volume(), -80.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
    EXPECT_FLOAT_EQ(music->gain(), 1.0f);

    // A new transition starts from wherever the groups are.
    mixer->FindSnapshot("None")->TransitionTo(2.0f);
    // One second into a two-second fade from 0 dB to -80 dB leaves the group at -40 dB.
    Frames(60);
    mixer->FindSnapshot("All")->TransitionTo(1.0f);
    // Starting the new fade does not move the volume by itself. A fade that began at the old
    // snapshot's target would read -80 dB here.
    EXPECT_NEAR(music->volume(), -40.0f, 1.0f);
    Frames(60);
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

TEST_F(AudioMixerTest, GainMultipliesDownTheTreeAndExposedParametersHoldTheirGroup) {
    auto* tree = AudioMixer::Create("Tree", {{"Master", "", -6}, {"SFX", "Master", -6}});
    // Decibels add up along the path while gains multiply: -6 and -6 make -12 dB, and 10^(-12/20)
    // is about 0.25.
    EXPECT_NEAR(tree->FindGroup("SFX")->gain(), 0.25f, 0.01f);  // -12 dB in all
    // The bottom of the scale is true silence and not a very small gain; one decibel higher the
    // usual formula applies, 10^(-79/20) or about 0.000112.
    EXPECT_EQ(AudioMixer::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(-79.0f), 1.12e-4f, 1e-5f);
    EXPECT_NEAR(AudioMixer::DecibelsToGain(40.0f), 10.0f, 1e-4f);  // capped at +20 dB

    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -20.0f));
    // The snapshot is applied while the parameter holds the group. Its value is not lost: it comes
    // through as -80 dB once the parameter is cleared.
    mixer->FindSnapshot("None")->TransitionTo(0);
    EXPECT_FLOAT_EQ(music->volume(), -20.0f);  // held against the snapshot
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -20.0f);
    ASSERT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(music->volume(), -80.0f);

    LogCapture log;
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    // The two failed calls above produce a single warning between them.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "no exposed parameter \"Nope\""), 1);
}

// A group's gain, asked every frame, follows every move of its volume or a parent's: fades,
// snapshots at once, exposed parameters set and cleared, the same volume asked again.
TEST_F(AudioMixerTest, GainFollowsEveryMoveOfTheVolumesUpTheTree) {
    // Works the gain out anew from the volumes, from the group up to the root, as the reference
    // for the value the group reports. The comparison is for exact equality, so the factors have
    // to be multiplied in the same order.
    auto fresh = [](const AudioMixerGroup* g) {
        float gain = 1.0f;
        for (; g && gain > 0.0f; g = g->parent()) gain *= AudioMixer::DecibelsToGain(g->volume());
        return gain;
    };
    // The moves build on one another: the parameter is set in the middle of a fade, a snapshot
    // arrives while it is held, and it is cleared afterwards. The empty last move checks that
    // nothing drifts when nothing changes.
    const std::vector<std::function<void()>> moves = {
        [&] { mixer->FindSnapshot("Music")->TransitionTo(0.5f); },
        [&] { mixer->SetFloat("MusicVolume", -20.0f); },
        [&] { mixer->FindSnapshot("None")->TransitionTo(0); },
        [&] { mixer->ClearFloat("MusicVolume"); },
        [&] { mixer->FindSnapshot("All")->TransitionTo(0.25f); },
        [&] { mixer->SetFloat("MusicVolume", 3.0f); },
        [] {},
    };
    for (const auto& move : moves) {
        move();
        // Forty frames are about 0.67 s, longer than the longest fade here of 0.5 s, so each fade
        // is followed while it runs and after it has ended.
        for (int frame = 0; frame < 40; ++frame) {
            // Asked before the frame is advanced, so a change made at once must already show on
            // the first pass.
            for (const AudioMixerGroup* g : {music, sfx, mixer->FindGroup("Master")}) EXPECT_EQ(g->gain(), fresh(g)) << g->path() << ", frame " << frame;
            Frames(1);
        }
    }
}

TEST_F(AudioMixerTest, BadTreesAndSnapshotsGiveOneErrorLineEach) {
    // One faulty mixer: the groups and snapshots given, a piece of the expected error text, and
    // the names of the groups that survive.
    struct Case {
        const char* name;
        std::vector<AudioMixerGroupSettings> groups;
        std::vector<AudioMixerSnapshotSettings> snapshots;
        const char* fragment;
        std::vector<std::string> kept;
    };
    const std::vector<Case> cases = {
        {"duplicate", {{"Master"}, {"SFX", "Master"}, {"SFX", "Master"}}, {}, "\"SFX\" is given twice", {"Master", "SFX"}},
        {"unknown parent", {{"Master"}, {"SFX", "Mastr"}}, {}, "names parent \"Mastr\"", {"Master"}},
        {"two roots", {{"Master"}, {"Other"}}, {}, "\"Other\" has no parent", {"Master"}},
        {"loop", {{"Master"}, {"A", "B"}, {"B", "A"}}, {}, "", {"Master"}},
        {"no root", {{"A", "B"}, {"B", "A"}}, {}, "no root group", {}},
        {"snapshot of unknown group", {{"Master"}}, {{"S", {{{"Drums", -3.0f}}}}}, "sets group \"Drums\"", {"Master"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A mixer is created even from faulty settings, down to one without groups when there is
        // no root.
        auto* m = AudioMixer::Create(c.name, c.groups, c.snapshots);
        EXPECT_EQ(Names(m->groups()), c.kept);
        if (std::string(c.name) == "loop") EXPECT_EQ(log.Count(LogLevel::Error), 2);  // one line per group left out
        else EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // The number of errors that carry the fragment must equal the number of all errors, so an
        // unrelated error fails the case too.
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.fragment), log.Count(LogLevel::Error));
    }
}

TEST_F(AudioMixerTest, ContentRefersToGroupsAndSnapshotsByMixerAndName) {
    LogCapture log;
    LoadContext good("inline.json");
    auto made = ContentLoader::BuildObject(
        nlohmann::json::parse(R"({ "name": "S", "components": [ { "type": "AudioSource", "outputAudioMixerGroup": "asset:audio/MainMixer#SFX" } ] })"),
        good);
    ASSERT_NE(made, nullptr);
    // The source's group is set by a deferred step, so it can only be checked after this call. The
    // snapshot field below is already filled when the object has been built.
    good.RunDeferred();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(made->GetComponent<AudioSource>()->outputAudioMixerGroup(), sfx);

    LoadContext holderCtx("inline.json");
    auto holder = ContentLoader::BuildObject(
        nlohmann::json::parse(R"({ "name": "H", "components": [ { "type": "TestSnapshotHolder", "snapshot": "asset:audio/MainMixer#None" } ] })"),
        holderCtx);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<SnapshotHolder>()->snapshot.get(), mixer->FindSnapshot("None"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    const struct {
        const char* reference;
        const char* fragment;
    } bad[] = {
        {"asset:audio/MainMixer#Drums", "has no group \"Drums\""},
        {"asset:audio/Beep#Music", "is not an AudioMixer"},
        {"asset:audio/NoSuchMixer#Music", "dangling reference"},
        {"audio/MainMixer#Music", "expected \"asset:<mixer path>#<group name>\""},
        {"asset:audio/MainMixer", "expected \"asset:<mixer path>#<group name>\""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.reference);
        // Each reference has to yield exactly one error, so the messages of the previous one are
        // dropped first.
        log.Clear();
        LoadContext ctx("inline.json");
        // The entry is built as a value and not parsed from text because the reference changes
        // with each case.
        nlohmann::json entry = {{"name", "S"}, {"components", {{{"type", "AudioSource"}, {"outputAudioMixerGroup", b.reference}}}}};
        auto object = ContentLoader::BuildObject(entry, ctx);
        ctx.RunDeferred();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(LogLevel::Error, b.fragment), 1);
        // The object may be missing after an error. If it was built, its source must be left
        // without a group.
        if (object) {
            EXPECT_EQ(object->GetComponent<AudioSource>()->outputAudioMixerGroup(), nullptr);
        }
    }
    log.Clear();
    LoadContext badHolder("inline.json");
    ContentLoader::BuildObject(
        nlohmann::json::parse(R"({ "name": "H", "components": [ { "type": "TestSnapshotHolder", "snapshot": "asset:audio/MainMixer#Loud" } ] })"),
        badHolder);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "has no snapshot \"Loud\""), 1);
}

}  // namespace

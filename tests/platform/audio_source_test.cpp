/*
 * Checks sound from the scene component down to the mixed samples. The component tests run on the
 * null device: sources are played, the engine is advanced by frames, and the peak level of the
 * last block tells what would be heard. Clips hold one constant value, so that volumes and
 * overlaps can be added up by hand. The last two tests drive the software mixer directly, once
 * against samples worked out in advance and once comparing skipped blocks with mixed ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/software_mixer.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {

constexpr int kRate = SoftwareMixer::kSampleRate;

// A clip holding one value throughout, so that mixed levels can be checked exactly.
AudioClip* Level(float value, float seconds, int frequency = kRate, int channels = 1) {
    // Rounds to the nearest frame, because a product such as 0.1 s times 44100 may come out just
    // below the whole number and would lose a frame if cut off.
    int frames = static_cast<int>(std::lround(seconds * frequency));
    // Samples are counted per channel, so a stereo clip needs twice as many values as frames.
    return AudioClip::Create("level", frames, channels, frequency, std::vector<float>(static_cast<size_t>(frames) * channels, value));
}

class AudioSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        StartEngine(testsupport::FixturePath("audio"));  // 60 frames per second
        audio = eng().GetSystem<AudioSystem>();
        ASSERT_NE(audio, nullptr);
        ASSERT_STREQ(audio->deviceName(), "null");
    }
    // The source sits on a new object of its own, which stays in the scene until a test destroys
    // it.
    AudioSource* MakeSource(AudioClip* clip, const std::string& name = "Source") {
        auto* s = SceneObject::Create(name)->AddComponent<AudioSource>();
        s->setClip(clip);
        return s;
    }
    // Returns how many frames it took. The limit of 600, ten seconds, ends the wait for a source
    // that never stops, and the caller's comparison then fails.
    int FramesUntilStopped(AudioSource* s, int limit = 600) {
        int n = 0;
        while (s->isPlaying() && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    float Peak() const { return audio->peakLevel(); }
    AudioSystem* audio = nullptr;
};

TEST_F(AudioSourceTest, PlayingEndsAfterTheClipLengthScaledByPitchAndRate) {
    const struct {
        int frequency;
        float pitch;
        int frames;  // at 60 frames per second for a 0.5 s clip
    } cases[] = {{kRate, 1.0f, 30}, {kRate, 2.0f, 15}, {kRate, 0.5f, 60}, {22050, 1.0f, 30}, {22050, 2.0f, 15}, {8000, 1.0f, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, pitch " << c.pitch);
        AudioSource* s = MakeSource(Level(0.5f, 0.5f, c.frequency));
        s->setPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        // The end may fall on either side of a frame boundary, hence the tolerance of one frame.
        EXPECT_NEAR(FramesUntilStopped(s), c.frames, 1);
        EXPECT_FLOAT_EQ(s->time(), 0.0f);  // back to the start once done
        DestroyImmediate(s->gameObject());
    }
}

TEST_F(AudioSourceTest, TimeFollowsPlaybackLoopsWrapAndApplicationPauseHolds) {
    AudioSource* s = MakeSource(Level(0.5f, 0.5f));
    s->setLoop(true);
    s->Play();
    Frames(15);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    // 15 frames are a quarter second, which is 11025 samples of a clip at the mixer's rate.
    EXPECT_EQ(s->timeSamples(), kRate / 4);
    Frames(30);  // 0.75 s into a 0.5 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    eng().SetPaused(true);  // the application in the background: sound holds
    Frames(10);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    eng().SetPaused(false);
    s->setTime(0.1f);
    EXPECT_EQ(s->timeSamples(), 4410);
    // A negative position is clamped to the start.
    s->setTimeSamples(-5);
    EXPECT_EQ(s->timeSamples(), 0);
    s->setLoop(false);
    // Looping was turned off during playback and takes effect at the next end. From sample 0 that
    // is the full 0.5 s, or 30 frames.
    EXPECT_NEAR(FramesUntilStopped(s), 30, 1);
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterTheDelay) {
    const struct {
        const char* name;
        bool seconds;
    } cases[] = {{"PlayDelayed(0.5)", true}, {"Play(22050 samples)", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* s = MakeSource(Level(0.5f, 1.0f));
        if (c.seconds) s->PlayDelayed(0.5f);
        else s->Play(22050);
        // 29 frames are 0.483 s, just short of the half-second delay. Two more bring the total to
        // 31, of which exactly one frame is played.
        Frames(29);
        EXPECT_TRUE(s->isPlaying());  // playing counts the wait
        EXPECT_EQ(s->time(), 0.0f);
        EXPECT_EQ(Peak(), 0.0f);
        Frames(2);
        EXPECT_NEAR(Peak(), 0.5f, 1e-6f);
        EXPECT_NEAR(s->time(), 1.0f / 60, 1e-4f);
        DestroyImmediate(s->gameObject());
        Frames(1);
    }
}

TEST_F(AudioSourceTest, OneShotPlaysOverTheClipWithoutStoppingIt) {
    AudioSource* s = MakeSource(Level(0.25f, 1.0f));
    s->setLoop(true);
    s->Play();
    Frames(6);
    // The one-shot lasts 0.1 s, or 6 frames, so it sounds in the next frame and is over within the
    // ten that follow.
    s->PlayOneShot(Level(0.5f, 0.1f), 0.5f);
    Frames(1);
    EXPECT_NEAR(Peak(), 0.25f + 0.25f, 1e-6f);  // clip + one-shot at half volume
    Frames(10);
    EXPECT_NEAR(Peak(), 0.25f, 1e-6f);          // the one-shot ended by itself
    EXPECT_TRUE(s->isPlaying());
    // 6 + 1 + 10 frames since Play.
    EXPECT_NEAR(s->time(), 17.0f / 60, 1e-4f);  // the clip never paused or restarted

    s->PlayOneShot(Level(0.5f, 1.0f));
    s->Stop();  // stops one-shots too
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);

    // A one-shot on an idle source leaves the source's own clip idle.
    s->PlayOneShot(Level(0.5f, 0.2f));
    Frames(1);
    // Playing refers to the source's own clip; a one-shot that can be heard does not count.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(Peak(), 0.5f, 1e-6f);

    LogCapture log;
    s->PlayOneShot(nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "PlayOneShot without a clip"), 1);
}

TEST_F(AudioSourceTest, PausedSourceDoesNotAdvance) {
    AudioSource* s = MakeSource(Level(0.5f, 0.5f));
    s->Play();
    // Longer than the clip, so it would still be heard during the pause if it were not held as
    // well.
    s->PlayOneShot(Level(0.5f, 1.0f));
    Frames(10);
    s->Pause();
    float at = s->time();
    Frames(40);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), at);
    EXPECT_EQ(Peak(), 0.0f);  // the one-shot holds too
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    // 10 of the clip's 30 frames were played before the pause, and the 40 paused ones do not
    // count.
    EXPECT_NEAR(FramesUntilStopped(s), 20, 1);  // the rest of the clip
}

TEST_F(AudioSourceTest, OutputIsHeardThroughItsGroupAndSilentAtMinus80dB) {
    auto* mixer = Resources::LoadAsset<AudioMixer>("audio/MainMixer");
    ASSERT_NE(mixer, nullptr);
    AudioSource* s = MakeSource(Level(0.5f, 2.0f));
    s->setOutputAudioMixerGroup(mixer->FindGroup("SFX"));
    s->setLoop(true);
    s->Play();
    Frames(1);
    EXPECT_NEAR(Peak(), 0.5f, 1e-6f);
    s->setVolume(0.5f);
    Frames(1);
    // The clip's 0.5 times the source volume of 0.5, with the group at full gain.
    EXPECT_NEAR(Peak(), 0.25f, 1e-6f);

    mixer->FindSnapshot("Music")->TransitionTo(0);  // SFX at -80 dB
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
    EXPECT_TRUE(s->isPlaying());  // silent, still going
    mixer->FindSnapshot("All")->TransitionTo(0);
    s->setMute(true);
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
    s->setMute(false);
    // Without a group the source goes straight to the output. Silencing all groups afterwards
    // shows that none of them is still in its path; what remains is 0.5 times the volume of 0.5.
    s->setOutputAudioMixerGroup(nullptr);
    mixer->FindSnapshot("None")->TransitionTo(0);
    Frames(1);
    EXPECT_NEAR(Peak(), 0.25f, 1e-6f);  // outside every group
}

TEST_F(AudioSourceTest, ClipAtPointPlaysOutsideEveryGroupOnATemporarySource) {
    auto* mixer = Resources::LoadAsset<AudioMixer>("audio/MainMixer");
    // The groups are silenced first, so that anything heard below cannot have passed through one
    // of them.
    mixer->FindSnapshot("None")->TransitionTo(0);
    AudioSource::PlayClipAtPoint(Level(0.5f, 0.25f), {1, 2, 3}, 0.5f);
    SceneObject* temp = SceneObject::Find("One shot audio");
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->transform()->position(), glm::vec3(1, 2, 3));
    Frames(1);
    EXPECT_NEAR(Peak(), 0.25f, 1e-6f);  // heard although every group is silent
    // The clip lasts 15 frames. With the one above, 16 have passed, and the temporary object has
    // removed itself.
    Frames(15);
    EXPECT_EQ(SceneObject::Find("One shot audio"), nullptr);
    EXPECT_EQ(Peak(), 0.0f);

    LogCapture log;
    AudioSource::PlayClipAtPoint(nullptr, {0, 0, 0});
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "PlayClipAtPoint: no clip"), 1);
}

TEST_F(AudioSourceTest, SceneSourcesPlayOnAwakeIntoTheirGroups) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Audio"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto* music = SceneObject::Find("Music")->GetComponent<AudioSource>();
    auto* sfx = SceneObject::Find("Sfx")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(sfx->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    EXPECT_FLOAT_EQ(sfx->pitch(), 2.0f);
    EXPECT_EQ(music->outputAudioMixerGroup()->name(), "Music");
    Frames(30);  // 0.5 s of a 0.2 s loop
    EXPECT_TRUE(music->isPlaying());
    // At the source's volume of 0.8 that amplitude comes to about 0.39, well above the bound.
    EXPECT_GT(Peak(), 0.3f);  // the beep's amplitude is about 0.49
    // This snapshot silences the Music group, the only one with a playing source in it.
    Resources::LoadAsset<AudioMixer>("audio/MainMixer")->FindSnapshot("SFX")->TransitionTo(0);
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
}

TEST_F(AudioSourceTest, DisabledInactiveOrDestroyedSourcesStopAndRefuseToPlay) {
    AudioSource* s = MakeSource(Level(0.5f, 1.0f));
    s->Play();
    Frames(1);
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    {
        LogCapture log;
        s->Play();
        s->PlayOneShot(Level(0.5f, 0.1f));
        // Both refused calls warn, one line each.
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "the object is inactive or the source disabled"), 2);
    }
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
    s->setEnabled(true);  // play on awake: starts again whenever it is enabled
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Activating the object starts the source again in the same way as enabling the component
    // does.
    s->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_GT(Peak(), 0.0f);
    Destroy(s->gameObject());
    // Destroy does not act at once, unlike DestroyImmediate, so frames have to pass before the
    // silence is checked.
    Frames(2);
    EXPECT_EQ(Peak(), 0.0f);

    AudioSource* quiet = MakeSource(nullptr);
    LogCapture log;
    quiet->Play();
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "Play without a clip"), 1);
    EXPECT_FALSE(quiet->isPlaying());
}

TEST(AudioMixingTest, ResamplesLinearlyAndSpreadsMonoToBothSides) {
    SoftwareMixer mixer;
    // A clip at half the output rate advances by half a clip frame per output frame, so four
    // frames last for eight.
    auto ramp = std::make_shared<ClipSamples>(ClipSamples{{0.0f, 0.2f, 0.4f, 0.6f}, 1, 22050, 4});
    auto stereo = std::make_shared<ClipSamples>(ClipSamples{{0.5f, -0.25f, 0.5f, -0.25f}, 2, kRate, 2});
    {
        std::lock_guard lock(mixer.mutex());
        Playback* a = mixer.Add();
        a->main.clip = ramp;
        a->main.playing = true;
        Playback* b = mixer.Add();
        b->main.clip = stereo;
        b->main.playing = true;
        b->volume = 0.5f;
    }
    // Output is interleaved, left then right, so ten frames take twenty values.
    std::vector<float> out(2 * 10);
    mixer.Render(out.data(), 10);
    // Half-rate ramp: every other output frame lies between two clip frames; the last frame is held.
    const float left[10] = {0.25f, 0.35f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0, 0};
    // Frame 1 reads the ramp at 0.5, halfway between 0 and 0.2, which gives 0.1. The stereo clip
    // at half volume adds 0.25 on the left and -0.125 on the right, so the sides are 0.35 and
    // -0.025. The stereo clip ends after two frames, and from then on both sides are equal.
    const float right[10] = {-0.125f, -0.025f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0, 0};
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(out[2 * i], left[i], 1e-6f) << "left " << i;
        EXPECT_NEAR(out[2 * i + 1], right[i], 1e-6f) << "right " << i;
    }
    EXPECT_NEAR(mixer.peakLevel(), 0.6f, 1e-6f);
    EXPECT_EQ(mixer.lastBlock().size(), 20u);
    EXPECT_EQ(mixer.framesRendered(), 10);
}

// A device that throws the samples away skips blocks: every voice must end each block where
// mixing would leave it, and the level and last block read afterwards are those of the mixed block.
TEST(AudioMixingTest, SkippedBlocksAdvanceAndSoundAsMixedOnes) {
    auto ramp = std::make_shared<ClipSamples>(ClipSamples{{0.0f, 0.2f, 0.4f, 0.6f, 0.1f}, 1, 22050, 5});
    auto stereo = std::make_shared<ClipSamples>(ClipSamples{{0.5f, -0.25f, 0.3f, 0.1f, -0.4f, 0.2f}, 2, kRate, 3});
    std::vector<float> wave(3001);
    // Seven values from -0.3 to 0.3 in turn, so a voice that is a frame off reads a different
    // sample.
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = static_cast<float>(i % 7) * 0.1f - 0.3f;
    auto longClip = std::make_shared<ClipSamples>(ClipSamples{wave, 1, 22050, 3001});
    // Fills a mixer with one voice for each way of advancing. It is called once per mixer, so both
    // start equal. The returned pointers are used throughout the test, so they must stay valid
    // while more playbacks are added.
    auto setUp = [&](SoftwareMixer& mixer) {
        std::lock_guard lock(mixer.mutex());
        std::vector<Playback*> playbacks;
        Playback* looping = mixer.Add();  // resampled, wraps several times
        looping->main = {ramp, 0.0, 0, 1.0f, true, true};
        // The step is 0.5 for the clip's rate times 1.3, or 0.65 clip frames, which does not
        // divide the clip's length of five.
        looping->pitch = 1.3f;
        looping->oneShots.push_back({stereo, 0.0, 250, 0.7f, false, true});  // waits, then ends inside a block
        Playback* muted = mixer.Add();    // silent voices advance by the other rule
        muted->main = {ramp, 1.5, 0, 1.0f, true, true};
        muted->mute = true;
        Playback* paused = mixer.Add();
        paused->main = {stereo, 0.5, 0, 1.0f, true, true};
        paused->paused = true;
        Playback* ending = mixer.Add();   // ends in the first block
        // Starts at frame 1 of 3 and runs at full rate, so it ends after two output frames.
        ending->main = {stereo, 1.0, 0, 1.0f, false, true};
        ending->volume = 0.4f;
        Playback* halfRate = mixer.Add();  // steps of 1/2 from a grid position: wraps every few frames
        halfRate->main = {ramp, 0.5, 0, 1.0f, true, true};
        halfRate->oneShots.push_back({ramp, 0.1, 3, 0.5f, false, true});  // the same from off the grid
        Playback* quarter = mixer.Add();   // steps of 3/8 through a long clip, wrapping now and then
        // From 2999 the steps of 3/8 pass the end at 3001 on the sixth output frame, so this voice
        // wraps inside the first block.
        quarter->main = {longClip, 2999.0, 0, 1.0f, true, true};
        quarter->pitch = 0.75f;
        quarter->oneShots.push_back({longClip, 1e-7, 0, 0.5f, false, true});  // off the grid: rounding builds up
        return std::vector<Playback*>{looping, muted, paused, ending, halfRate, quarter};
    };
    SoftwareMixer mixed, skipped;
    // Both lists have the same order, so equal indexes mean the same voice in the two mixers.
    const std::vector<Playback*> a = setUp(mixed), b = setUp(skipped);
    // Positions are compared exactly and not within a tolerance. A small rounding difference would
    // grow over the blocks and could move the end of a voice or a wrap to another frame.
    auto expectSame = [](const Voice& x, const Voice& y) {
        EXPECT_EQ(x.position, y.position);
        EXPECT_EQ(x.delay, y.delay);
        EXPECT_EQ(x.playing, y.playing);
    };
    std::vector<float> out;
    // Uneven sizes, down to a single frame, put the block borders at different places in the
    // clips. The one-shot with a delay of 250 starts and ends within the first block.
    const int blocks[] = {700, 301, 1100, 1, 650};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        out.assign(2 * blocks[i], 0.0f);
        mixed.Render(out.data(), blocks[i]);
        skipped.Skip(blocks[i]);
        for (size_t p = 0; p < a.size(); ++p) {
            SCOPED_TRACE(p);
            expectSame(a[p]->main, b[p]->main);
            // Finished one-shots have to leave the list in the same block in both mixers. The
            // check stops the test on a mismatch, since the loop below uses one index for both
            // lists.
            ASSERT_EQ(a[p]->oneShots.size(), b[p]->oneShots.size());
            for (size_t k = 0; k < a[p]->oneShots.size(); ++k) expectSame(a[p]->oneShots[k], b[p]->oneShots[k]);
        }
        // Blocks 1 and 3 are skipped and never read, so the blocks read after them start from
        // voices that were only advanced. If that left a voice in the wrong place, the samples
        // compared next would differ.
        if (i % 2 == 1) continue;  // a block nobody listens to is never mixed
        EXPECT_EQ(skipped.peakLevel(), mixed.peakLevel());
        EXPECT_EQ(skipped.lastBlock(), mixed.lastBlock());
        EXPECT_EQ(skipped.framesRendered(), mixed.framesRendered());
    }
}

}  // namespace

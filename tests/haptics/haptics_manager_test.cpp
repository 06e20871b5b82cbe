// Haptics: pulses reach the desktop's haptics device through the Android bridge emulation, and
// only while the switch is on, on capable devices, and not for controls tagged DontTriggerHaptic.
#include <gtest/gtest.h>

#include "audio/sound_boot_fixture.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "core/save_data/buckets.h"
#include "haptics/haptics_android.h"
#include "haptics/haptics_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"

using TBCore::Keystone;
using TBHaptics::Haptics::HapticsManager;
using HapticType = HapticsManager::HapticType;

namespace {

// Adds to the sound boot fixture a manager lookup and two ways to read the pulse count. Tests
// compare counts taken before and after an action, or call m_haptics.Reset() first, because Boot
// and earlier steps may already have moved the count.
class HapticsTest : public testsupport::SoundBootTest {
protected:
    // Looks the object up by name on each call, so a test that restarts gets the new manager and
    // not a stale pointer. Gives null when there is no such object.
    HapticsManager* Manager() {
        engine::SceneObject* holder = engine::SceneObject::Find("Haptics");
        return holder ? holder->GetComponent<HapticsManager>() : nullptr;
    }
    int Pulses() const { return m_haptics.pulses(); }
    // Returns only the pulses that this press added, so callers need no reset between presses.
    int PulsesOfPressAt(glm::vec2 p) {
        int before = Pulses();
        Press(p);
        Settle(2);
        return Pulses() - before;
    }
};

TEST_F(HapticsTest, StartUpMakesTheManagerObjectAndEveryTypeGivesOneKeyPressPulse) {
    engine::LogCapture log;
    Boot();
    HapticsManager* manager = Manager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->transform()->parent(), engine::SceneObject::Find("Services")->transform());
    ASSERT_NE(Keystone::Instance().Haptics(), nullptr);
    EXPECT_TRUE(Keystone::Instance().Haptics()->GetSupported());
    EXPECT_TRUE(Keystone::Instance().Haptics()->GetEnabled());  // nothing stored: on

    TBHaptics::Haptics::HapticsAndroid android;
    EXPECT_EQ(android.hapticFeedbackConstantsKey(), 1);  // VIRTUAL_KEY
    EXPECT_FALSE(android.playerView().isNull());

    m_haptics.Reset();
    // Walks the enum by number, which needs its values to run without gaps from 0 and FAIL to stay
    // the last one. One pulse per type gives the 8 below.
    for (int type = 0; type <= static_cast<int>(HapticType::FAIL); ++type) manager->Trigger(static_cast<HapticType>(type));
    EXPECT_EQ(Pulses(), 8);
    // Two more routes to the same device, the static facade and the Keystone interface, add one
    // pulse each: 8 + 2 = 10.
    TBCore::Tamber::TriggerHaptics(HapticType::HEAVY);
    Keystone::Instance().Haptics()->Trigger(static_cast<int>(HapticType::LIGHT));
    EXPECT_EQ(Pulses(), 10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);  // every bridge name was known
}

TEST_F(HapticsTest, TapsOnControlsPulseUnlessTaggedOrOnNothing) {
    Boot();
    const struct {
        const char* what;
        glm::vec2 where;
        int pulses;
    } cases[] = {
        {"button", kPlay, 1},
        {"button tagged DontTriggerHaptic", kStill, 0},
        {"button tagged only DontTriggerAutoButtonSound", kQuiet, 1},
        {"image that is no control", kBackdrop, 0},
        {"empty space", kNothing, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(PulsesOfPressAt(c.where), c.pulses) << c.what;
}

TEST_F(HapticsTest, SwitchedOffNothingPulsesAndTheSwitchIsStored) {
    Boot();
    Keystone::Instance().Haptics()->SetEnabled(false);
    // The fallback passed here is true, so false can only come from the stored value.
    EXPECT_FALSE(TBCore::Tamber::GetBool(TBCore::SaveData::BucketHaptic::HAPTIC_ENABLED, true));
    int before = Pulses();
    Manager()->Trigger(HapticType::HEAVY);
    Manager()->TriggerBurst(3);
    // A burst spreads its pulses over time, so the test waits before it concludes that none came.
    eng().RunSeconds(0.5f);
    EXPECT_EQ(Pulses(), before);
    EXPECT_EQ(PulsesOfPressAt(kPlay), 0);

    Restart();  // read from the store at every use, so also after a restart
    Boot();
    EXPECT_FALSE(Manager()->GetEnabled());
    EXPECT_EQ(PulsesOfPressAt(kPlay), 0);
    Manager()->SetEnabled(true);
    EXPECT_EQ(PulsesOfPressAt(kPlay), 1);
}

TEST_F(HapticsTest, DevicesWithUpTo1023MegabytesGetNoHaptics) {
    // The cases sit on both sides of the limit: 1023 is refused and 1024 accepted.
    const struct {
        int megabytes;
        bool supported;
    } cases[] = {{512, false}, {1023, false}, {1024, true}, {8192, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.megabytes);
        Restart();
        Boot("Boot", c.megabytes);
        ASSERT_NE(Manager(), nullptr);
        EXPECT_EQ(Manager()->GetSupported(), c.supported);
        // Taken before the direct Trigger, so the last check covers both routes: one pulse from
        // Trigger and one from the press make 2.
        int before = Pulses();
        Manager()->Trigger(HapticType::SELECTION);
        EXPECT_EQ(PulsesOfPressAt(kPlay), c.supported ? 1 : 0);
        EXPECT_EQ(Pulses() - before, c.supported ? 2 : 0);
    }
}

TEST_F(HapticsTest, ABurstGivesItsPulsesAtRandomShortIntervals) {
    Boot();
    m_haptics.Reset();
    Keystone::Instance().Haptics()->TriggerBurst();  // 15 pulses, each followed by 0..0.1 s
    EXPECT_EQ(Pulses(), 1);                          // the first at once
    Frames(5);
    EXPECT_LE(Pulses(), 6);                          // at most one a frame after that
    // The waits take at most 14 * 0.1 = 1.4 s, which leaves 0.6 s for rounding each one up to a
    // frame.
    eng().RunSeconds(2.0f);                          // 14 waits of under 0.1 s, each ending on a frame
    EXPECT_EQ(Pulses(), 15);
    eng().RunSeconds(0.5f);
    EXPECT_EQ(Pulses(), 15);

    m_haptics.Reset();
    // An empty burst must not give even the pulse that otherwise comes at once.
    Manager()->TriggerBurst(0);
    eng().RunSeconds(0.2f);
    EXPECT_EQ(Pulses(), 0);

    // Game time holds a burst while the game is paused; real time does not.
    engine::Time::setTimeScale(0.0f);
    // The last argument picks real time. Both bursts give their first pulse at once (2), the
    // real-time one adds its other 4 while paused (6), and the held one adds its 4 after the scale
    // is back at 1 (10).
    Manager()->TriggerBurst(5, 0.1f, HapticType::LIGHT, false);
    Manager()->TriggerBurst(5, 0.1f, HapticType::LIGHT, true);
    EXPECT_EQ(Pulses(), 2);
    Frames(60);
    EXPECT_EQ(Pulses(), 6);
    engine::Time::setTimeScale(1.0f);
    eng().RunSeconds(0.6f);
    EXPECT_EQ(Pulses(), 10);
}

}  // namespace

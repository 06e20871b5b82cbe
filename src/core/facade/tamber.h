/*
 * Gives callers short static calls with default arguments over the Keystone access objects. The
 * plain calls are defined in the source file, while the list and dictionary templates sit here
 * because each caller instantiates them for its own types. Values are addressed by a bucket key
 * and an optional sub key, and setters do not write to disk until Save is called.
 */
#pragma once
// The static facade the game and the kit call: saved values, sound, haptics, pop-ups, connection.
// Every call goes through Keystone; before start-up made a service, its calls do nothing (the
// access objects start over null services).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/facade/keystone.h"

namespace TBCore {

// Has static members only and no data, so there is nothing to construct and no state to reset
// apart from Keystone's.
class Tamber {
public:
    static int GetInt(std::string_view bucketKey, int defaultValue, std::string_view subKey = "");
    static void SetInt(std::string_view bucketKey, int value, std::string_view subKey = "");
    // The sub key comes before the increment, so a step other than 1 needs the sub key written
    // out, for example an empty one followed by 5.
    static int IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey = "", int increment = 1);  // the new value
    static float GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey = "");
    static void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = "");
    static bool GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey = "");
    static void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = "");
    static std::int64_t GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey = "");
    static void SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey = "");
    static std::string GetString(std::string_view bucketKey, std::string_view defaultValue, std::string_view subKey = "");
    static void SetString(std::string_view bucketKey, std::string_view value, std::string_view subKey = "");
    // The element type appears only in the result, so callers must name it, as in GetList<int>.
    // Without a store the list is empty.
    template <class T> static std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = "") {
        return Keystone::Instance().Core()->GetList<T>(bucketKey, subKey);
    }
    // Here the type can be deduced from the value. The value comes before the sub key, as in the
    // other setters.
    template <class T> static void SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey = "") {
        Keystone::Instance().Core()->SetList<T>(bucketKey, value, subKey);
    }
    template <class K, class V> static std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = "") {
        return Keystone::Instance().Core()->GetDictionary<K, V>(bucketKey, subKey);
    }
    template <class K, class V> static void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey = "") {
        Keystone::Instance().Core()->SetDictionary<K, V>(bucketKey, value, subKey);
    }
    static void Save();  // changed buckets written, stored settings flushed

    // Defaults to channel 2 while PlayMusic defaults to channel 1. Both reach the same service
    // call, so these defaults are what keeps effects and music on separate channels.
    static void PlaySFX(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay = 0, bool force = true, bool looping = false,
                        std::function<void()> callback = nullptr, int channel = 2, float pitch = 1.0f);
    static void PlayMusic(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay = 0, bool force = true, bool looping = false,
                          std::function<void()> callback = nullptr, int channel = 1, float pitch = 1.0f);
    static void PlayOneShotSFX(engine::AudioClip* clip, float volume = 1.0f, int channel = 2, float pitch = 1.0f);

    static void TriggerHaptics(int hapticType);  // a HapticsManager::HapticType value
    // Takes scoped enums, which do not convert to int by themselves, and passes on their number:
    // an enumerator equal to 2 arrives as 2. The enum test keeps int out of this template, so the
    // call inside picks the plain overload and does not recurse.
    template <class E, class = std::enable_if_t<std::is_enum_v<E>>> static void TriggerHaptics(E type) {
        TriggerHaptics(static_cast<int>(type));
    }

    static void ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText = "");
    static bool CheckCanPlay(std::function<void()> closeCallback = nullptr);
    static bool IsInAirplaneMode();
};

}  // namespace TBCore

/*
 * Declares the concrete buckets, each pairing one storage key with the list of keys it accepts.
 * SaveDataManager uses GetBucketKey to find the stored entry and AddKeys to learn which bucket
 * serves a key. A key may appear in one bucket only, since a second registration throws. The
 * strings are also the names under which values lie in stored data, so changing one leaves
 * existing values unreachable under the new name.
 */
#pragma once
// The buckets of the program and their registered keys.
#include <array>
#include <string_view>

#include "core/save_data/bucket_base.h"

namespace TBCore::SaveData {

class BucketDevice : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_DEVICE";
    static constexpr std::string_view VENDOR_ID = "vendor_id";
    static constexpr std::array<std::string_view, 1> KEYS = {VENDOR_ID};

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketUseStats : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_USE_STATS";
    // Full keys are key and sub key joined without a separator, so a sub key "_this_version" here
    // would land on the entry of STATS_SESSION_COUNT_THIS_VERSION.
    static constexpr std::string_view STATS_SESSION_COUNT = "stats_session_count";
    static constexpr std::string_view STATS_BOOT_COUNT = "stats_boot_count";
    static constexpr std::string_view STATS_INSTALL_TIME = "stats_install_time";
    static constexpr std::string_view STATS_SESSION_COUNT_THIS_VERSION = "stats_session_count_this_version";
    static constexpr std::string_view STATS_BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";
    static constexpr std::string_view STATS_SESSION_FINISHED_TIME_STAMP = "stats_session_finished_time_stamp";
    static constexpr std::string_view ACCUMULATIVE_SESSION_TIME = "accumulative_session_time";
    static constexpr std::string_view TOTAL_NUMBER_OF_PLAYS = "total_number_of_plays";
    static constexpr std::string_view INTERSTITIALS_WATCHED = "interstitials_watched";
    static constexpr std::string_view CURRENT_INSTALL_VERSION = "current_install_version";
    static constexpr std::string_view ORIGINAL_INSTALL_VERSION = "original_install_version";
    // The size has to follow the list: an extra name does not compile, while a size larger than
    // the list leaves empty names at the end, which AddKeys would register as the key "".
    static constexpr std::array<std::string_view, 11> KEYS = {
        STATS_SESSION_COUNT,           STATS_BOOT_COUNT,      STATS_INSTALL_TIME,      STATS_SESSION_COUNT_THIS_VERSION,
        STATS_BOOT_COUNT_THIS_VERSION, STATS_SESSION_FINISHED_TIME_STAMP, ACCUMULATIVE_SESSION_TIME,
        TOTAL_NUMBER_OF_PLAYS,         INTERSTITIALS_WATCHED, CURRENT_INSTALL_VERSION, ORIGINAL_INSTALL_VERSION};

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketAudio : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "Audio";
    // Key lookup compares exact text, so the upper case matters: "music_enabled" would find no
    // bucket.
    static constexpr std::string_view MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr std::string_view SFX_ENABLED = "SFX_ENABLED";
    static constexpr std::array<std::string_view, 2> KEYS = {MUSIC_ENABLED, SFX_ENABLED};

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketHaptic : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";
    static constexpr std::string_view HAPTIC_ENABLED = "haptic_enabled";
    static constexpr std::array<std::string_view, 1> KEYS = {HAPTIC_ENABLED};

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// Created by the game's save-data delegate, with BucketGameplay after it.
class BucketGameplaySubmodule : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";
    // Written with SetLong this is held as decimal text, for example "5000000000", so it has to be
    // read with GetLong; GetInt would report the text and give its default.
    static constexpr std::string_view SIMPLE_BANK_MONEY = "simple_bank_money";            // 64-bit
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL = "progress_manager_level";  // int
    // The sub key is appended directly: upgrade "speed" is held under
    // "upgrade_manager_upgradespeed". Only the part before it is registered here.
    static constexpr std::string_view UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";  // int, sub key: upgrade name
    static constexpr std::string_view WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";    // int, epoch seconds
    // SetBool stores 1 or 0, and GetBool takes only 1 as true.
    static constexpr std::string_view UPGRADE_PURCHASED = "upgrade_purchased";            // bool, sub key: upgrade name
    static constexpr std::array<std::string_view, 5> KEYS = {SIMPLE_BANK_MONEY, PROGRESS_MANAGER_LEVEL, UPGRADE_MANAGER_UPGRADE,
                                                             WHILE_AWAY_TIME_STAMP, UPGRADE_PURCHASED};

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// The game's own bucket; its one key is a placeholder that nothing reads or writes.
class BucketGameplay : public BucketBase {
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAMEPLAY";
    static constexpr std::string_view SAMPLE_LEY = "sample_ley";
    static constexpr std::array<std::string_view, 1> KEYS = {SAMPLE_LEY};

    void AddKeys(KeyBucketDict& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}  // namespace TBCore::SaveData

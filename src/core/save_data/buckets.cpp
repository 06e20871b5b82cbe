/*
 * Feeds each bucket's KEYS list to the AddKey helper, which maps every key to that bucket.
 * SaveDataManager calls these overrides while registering a bucket, so a key constant left out of
 * KEYS is not routed: writes to it are refused and reads give the default.
 */
#include "core/save_data/buckets.h"

namespace TBCore::SaveData {

void BucketDevice::AddKeys(KeyBucketDict& keyBucketDict) {
    for (std::string_view key : KEYS) AddKey(keyBucketDict, key);
}

void BucketUseStats::AddKeys(KeyBucketDict& keyBucketDict) {
    for (std::string_view key : KEYS) AddKey(keyBucketDict, key);
}

void BucketAudio::AddKeys(KeyBucketDict& keyBucketDict) {
    for (std::string_view key : KEYS) AddKey(keyBucketDict, key);
}

void BucketHaptic::AddKeys(KeyBucketDict& keyBucketDict) {
    for (std::string_view key : KEYS) AddKey(keyBucketDict, key);
}

void BucketGameplaySubmodule::AddKeys(KeyBucketDict& keyBucketDict) {
    for (std::string_view key : KEYS) AddKey(keyBucketDict, key);
}

void BucketGameplay::AddKeys(KeyBucketDict& keyBucketDict) {
    for (std::string_view key : KEYS) AddKey(keyBucketDict, key);
}

}  // namespace TBCore::SaveData

/*
 * Registers the two save components and supplies the game's own buckets.
 */
#include "core/interface/save_data_interface.h"

#include "core/save_data/buckets.h"

ENGINE_REGISTER_TYPE(TBCore::Interface::SaveDataInterface, "SaveDataInterface");
ENGINE_REGISTER_TYPE(TBCore::Interface::ProjectSaveDataInterface, "ProjectSaveDataInterface");

namespace TBCore::Interface {

// Appends to the caller's list, which takes ownership of both buckets; entries already in it stay
// in front.
void ProjectSaveDataInterface::CreateProjectBuckets(std::vector<std::unique_ptr<SaveData::BucketBase>>& bucketsToAdd) {
    bucketsToAdd.push_back(std::make_unique<SaveData::BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<SaveData::BucketGameplay>());
}

}  // namespace TBCore::Interface

#pragma once
// Scene components that add the game's own buckets to the save store.
#include "core/base_behaviour.h"
#include "core/save_data/save_data_manager.h"

namespace TBCore::Interface {

class SaveDataInterface : public BaseBehaviour, public SaveData::SaveDataManager::IDelegate {
public:
    static void Reflect(engine::TypeBuilder<SaveDataInterface>& t) { t.Base<BaseBehaviour>(); }
};

// This game's buckets: the gameplay kit's, then the game's.
class ProjectSaveDataInterface : public SaveDataInterface {
public:
    void CreateProjectBuckets(std::vector<std::unique_ptr<SaveData::BucketBase>>& bucketsToAdd) override;
    static void Reflect(engine::TypeBuilder<ProjectSaveDataInterface>& t) { t.Base<SaveDataInterface>(); }
};

}  // namespace TBCore::Interface

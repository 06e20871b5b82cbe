#pragma once
// AnimatorController: a data asset of states and the default state an animator starts in.
//   {"type": "AnimatorController", "defaultState": "CameraIdle",
//    "states": [{"name": "CameraIdle", "clip": "asset:anim/CameraIdle"}, {"name": "LevelComplete", "clip": "asset:anim/CamLvl"}]}
// Without "defaultState" the first state is the default.
#include <string>
#include <vector>

#include "platform/animation/animator_state.h"
#include "platform/scene/data_asset.h"

namespace engine {

class AnimatorController : public DataAsset {
public:
    const std::vector<AnimatorState>& states() const { return m_states; }
    const AnimatorState* state(int index) const;      // null when out of range
    int FindState(int nameHash) const;                // index, -1 when none has that name hash
    int defaultStateIndex() const;                    // -1 without states
    const std::string& defaultStateName() const { return m_defaultState; }
    std::vector<AnimationClip*> animationClips() const;  // the states' clips in state order, each once

    int AddState(AnimatorState state);                // code-built controllers; returns its index
    void setDefaultState(std::string name);
    void OnLoaded() override;                         // names hashed, `next` and default checked

    static void Reflect(TypeBuilder<AnimatorController>& t);

private:
    void Link(bool report);  // hashes, next indices, default index
    std::vector<AnimatorState> m_states;
    std::string m_defaultState;
    int m_defaultIndex = -1;
};

}  // namespace engine

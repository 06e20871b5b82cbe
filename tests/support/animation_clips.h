#pragma once
// Animation clips made in code and kept for the whole test (controllers hold them by pointer).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/animation/animation_clip.h"

namespace testsupport {

class AnimationClips {
public:
    engine::AnimationClip* Make(std::string name, float length, bool loop = false) {
        m_clips.push_back(std::make_unique<engine::AnimationClip>());
        engine::AnimationClip* c = m_clips.back().get();
        c->setName(std::move(name));
        c->setLength(length);
        c->setLoop(loop);
        return c;
    }

private:
    std::vector<std::unique_ptr<engine::AnimationClip>> m_clips;
};

}  // namespace testsupport

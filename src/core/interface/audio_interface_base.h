#pragma once
// Marks the scene's audio interface component (the audio library derives its AudioInterface from it),
// so that start-up can hold it without depending on the audio library.
#include "core/base_behaviour.h"

namespace TBCore::Interface {

class AudioInterfaceBase : public BaseBehaviour {
public:
    static void Reflect(engine::TypeBuilder<AudioInterfaceBase>& t) { t.Base<BaseBehaviour>(); }
};

}  // namespace TBCore::Interface

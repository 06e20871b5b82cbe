/*
 * Registers the audio marker component under its class name.
 */
#include "core/interface/audio_interface_base.h"

ENGINE_REGISTER_TYPE(TBCore::Interface::AudioInterfaceBase, "AudioInterfaceBase");

/*
 * Forwards each static call to the matching access object of Keystone, which decides between the
 * real service and the neutral answer. No service pointer is kept here, so calls made before and
 * after start-up both reach whatever is current. The only logic of its own is the read, add and
 * write of the counter method.
 */
#include "core/facade/tamber.h"

namespace TBCore {
namespace {
// These helpers look the access object up on every call. Caching the pointer would leave it
// dangling once start-up or Reset replaces the object.
Keystone::CoreAccess* Core() { return Keystone::Instance().Core(); }
Keystone::AudioAccess* Audio() { return Keystone::Instance().Audio(); }
Keystone::HapticsAccess* Haptics() { return Keystone::Instance().Haptics(); }
}  // namespace

int Tamber::GetInt(std::string_view k, int d, std::string_view s) { return Core()->GetInt(k, d, s); }
void Tamber::SetInt(std::string_view k, int v, std::string_view s) { Core()->SetInt(k, v, s); }
// Reads with a default of 0, adds and writes back: a stored 4 with an increment of 3 writes and
// returns 7. Without a store nothing is kept, so each call returns just the increment.
int Tamber::IncrementAndSetInt(std::string_view k, std::string_view s, int increment) {
    int value = Core()->GetInt(k, 0, s) + increment;
    SetInt(k, value, s);
    return value;
}
float Tamber::GetFloat(std::string_view k, float d, std::string_view s) { return Core()->GetFloat(k, d, s); }
void Tamber::SetFloat(std::string_view k, float v, std::string_view s) { Core()->SetFloat(k, v, s); }
bool Tamber::GetBool(std::string_view k, bool d, std::string_view s) { return Core()->GetBool(k, d, s); }
void Tamber::SetBool(std::string_view k, bool v, std::string_view s) { Core()->SetBool(k, v, s); }
std::int64_t Tamber::GetLong(std::string_view k, std::int64_t d, std::string_view s) { return Core()->GetLong(k, d, s); }
void Tamber::SetLong(std::string_view k, std::int64_t v, std::string_view s) { Core()->SetLong(k, v, s); }
std::string Tamber::GetString(std::string_view k, std::string_view d, std::string_view s) { return Core()->GetString(k, d, s); }
void Tamber::SetString(std::string_view k, std::string_view v, std::string_view s) { Core()->SetString(k, v, s); }
// Setters only hand values to the store; this call asks for the write to disk.
void Tamber::Save() { Core()->SaveBucketData(); }

void Tamber::PlaySFX(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                     std::function<void()> callback, int channel, float pitch) {
    // The callback is moved along the whole chain, so it is not copied on the way to the audio
    // service.
    Audio()->PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Tamber::PlayMusic(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                       std::function<void()> callback, int channel, float pitch) {
    Audio()->PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Tamber::PlayOneShotSFX(engine::AudioClip* clip, float volume, int channel, float pitch) {
    // The order is still volume then channel here; the audio access object swaps them for the
    // service.
    Audio()->PlayOneShotSFX(clip, volume, channel, pitch);
}
void Tamber::TriggerHaptics(int type) { Haptics()->Trigger(type); }
void Tamber::ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) {
    Core()->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}
bool Tamber::CheckCanPlay(std::function<void()> closeCallback) { return Core()->CheckForConnectionToPlay(std::move(closeCallback)); }
bool Tamber::IsInAirplaneMode() { return Core()->IsAirplaneMode(); }

}  // namespace TBCore

/*
 * Turns Tamber's static calls into calls on Keystone's access objects. Each call fetches its
 * access object anew, tests it and forwards the arguments; if start-up has not created it, getters
 * return the caller's default and actions are skipped. Keystone's own methods then test the
 * service itself, so the same fallbacks apply when only the service is missing.
 */
#include "core/facade/tamber.h"

namespace TBCore {
namespace {
// Looked up on every use instead of cached, because Reset destroys the access objects and a new
// audio service replaces its one; a stored pointer would dangle.
Keystone::CoreAccess* Core() { return Keystone::Instance().Core(); }
Keystone::AudioAccess* Audio() { return Keystone::Instance().Audio(); }
Keystone::HapticsAccess* Haptics() { return Keystone::Instance().Haptics(); }
}  // namespace

int Tamber::GetInt(std::string_view k, int d, std::string_view s) { return Core() ? Core()->GetInt(k, d, s) : d; }
void Tamber::SetInt(std::string_view k, int v, std::string_view s) {
    if (Core()) Core()->SetInt(k, v, s);
}
int Tamber::IncrementAndSetInt(std::string_view k, std::string_view s, int increment) {
    // A key with no value counts from 0, so a first call with increment 3 stores and returns 3.
    // Without a core access object the sum is still returned but not kept, so the next call gives
    // 3 again.
    int value = (Core() ? Core()->GetInt(k, 0, s) : 0) + increment;
    SetInt(k, value, s);
    return value;
}
float Tamber::GetFloat(std::string_view k, float d, std::string_view s) { return Core() ? Core()->GetFloat(k, d, s) : d; }
void Tamber::SetFloat(std::string_view k, float v, std::string_view s) {
    if (Core()) Core()->SetFloat(k, v, s);
}
bool Tamber::GetBool(std::string_view k, bool d, std::string_view s) { return Core() ? Core()->GetBool(k, d, s) : d; }
void Tamber::SetBool(std::string_view k, bool v, std::string_view s) {
    if (Core()) Core()->SetBool(k, v, s);
}
std::int64_t Tamber::GetLong(std::string_view k, std::int64_t d, std::string_view s) { return Core() ? Core()->GetLong(k, d, s) : d; }
void Tamber::SetLong(std::string_view k, std::int64_t v, std::string_view s) {
    if (Core()) Core()->SetLong(k, v, s);
}
std::string Tamber::GetString(std::string_view k, std::string_view d, std::string_view s) {
    return Core() ? Core()->GetString(k, d, s) : std::string(d);
}
void Tamber::SetString(std::string_view k, std::string_view v, std::string_view s) {
    if (Core()) Core()->SetString(k, v, s);
}
void Tamber::Save() {
    if (Core()) Core()->SaveBucketData();
}

void Tamber::PlaySFX(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                     std::function<void()> callback, int channel, float pitch) {
    // If there is no audio access object the callback is destroyed uncalled, so game flow must not
    // wait for it.
    if (Audio()) Audio()->PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Tamber::PlayMusic(const TBAudio::AudioClipReference* clipRef, std::uint64_t delay, bool force, bool looping,
                       std::function<void()> callback, int channel, float pitch) {
    if (Audio()) Audio()->PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
}
void Tamber::PlayOneShotSFX(engine::AudioClip* clip, float volume, int channel, float pitch) {
    if (Audio()) Audio()->PlayOneShotSFX(clip, volume, channel, pitch);
}
void Tamber::TriggerHaptics(int type) {
    if (Haptics()) Haptics()->Trigger(type);
}
void Tamber::ShowPopUpInfo(std::function<void()> closedCallback, std::string_view overrideBodyText) {
    if (Core()) Core()->ShowPopUpInfo(std::move(closedCallback), overrideBodyText);
}
bool Tamber::CheckCanPlay(std::function<void()> closeCallback) {
    // Before start-up the answer is true and the callback does not run, matching what Keystone
    // answers when the network manager is missing.
    return Core() ? Core()->CheckForConnectionToPlay(std::move(closeCallback)) : true;
}
bool Tamber::IsInAirplaneMode() { return Core() && Core()->IsAirplaneMode(); }

}  // namespace TBCore

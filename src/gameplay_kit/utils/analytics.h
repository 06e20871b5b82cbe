#pragma once
// Analytics: sets the frame rate the game aims for and starts the analytics and social-network
// services; each return from the background is reported to the social network once it is ready.
#include "core/base_behaviour.h"

namespace TBGameplay {

class Analytics : public TBCore::BaseBehaviour {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

    void Awake() override;                               // frame rate; social network started
    void Start() override;                               // analytics started
    void OnApplicationPause(bool paused) override;       // on resume: app activation, when the social network is ready
    static void Reflect(engine::TypeBuilder<Analytics>& t);

private:
    static void ReportActivation();
};

}  // namespace TBGameplay

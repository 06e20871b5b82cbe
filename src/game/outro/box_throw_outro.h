#pragma once
// BoxThrowOutro: the short animated scene that ends a level. It holds the level-complete screen
// from its first frame; at the level's end it plays "OutroPlay", every tap while the game is over
// steps it on (the box thrown, then the car), and FinishLevel (an animation event at the end of the
// car's clip) releases the level-complete screen.
// Content: {"type": "BoxThrowOutro", "m_uiAnimator": "#outroAnimator"}
#include <array>

#include "core/base_behaviour.h"
#include "core/ui/ui_animator.h"
#include "platform/scene/ref.h"

class BoxThrowOutro : public TBCore::BaseBehaviour {
public:
    static constexpr const char* ANIM_OUTROIDLE = "OutroIdle";
    static constexpr const char* ANIM_OUTROPLAY = "OutroPlay";
    static constexpr std::array<const char*, 3> ANIM_OUT_ANIMATIONS = {"ConveyerOutroThrowBox1", "ConveyerOutroThrowBox2",
                                                                       "ConveyerOutroCar"};

    void FinishLevel();            // releases the level-complete screen; the tap sequence starts over
    int animationCounter() const { return m_animationCounter; }

    void Start() override;         // holds the level-complete screen, listens to GameOver
    void Update() override;        // a new press while the game is over: the next animation
    void OnDestroy() override;     // stops listening; lets go of a level-complete screen it still holds
    static void Reflect(engine::TypeBuilder<BoxThrowOutro>& t);

private:
    void PlayOutroAnimation();     // GameOver: "OutroPlay"

    engine::Ref<TBCore::UI::UIAnimator> m_uiAnimator;
    int m_animationCounter = 0;
    bool m_holdingLevelComplete = false;
};

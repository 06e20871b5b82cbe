#pragma once
// ResourcesWidget: one resource's amount in a text, counting towards each new amount in small timed
// steps like CoinWidget. Changes of other resources are ignored. The resource must be registered
// before the widget wakes.
//   { "type": "ResourcesWidget", "m_currentValue": "#gems", "m_resource": "gems", "m_resourceSuffix": " gems" }
#include <cstdint>
#include <string>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

namespace TBGameplay {

class ResourcesWidget : public TBCore::BaseBehaviour {
public:
    void Awake() override;      // subscribes, Init, starts counting
    void OnDestroy() override;

    bool Init();                // the resource's amount, not animated; false (one error line) when it is not registered
    void SetValue(std::int64_t newValue, bool animate);
    std::int64_t ShownValue() const { return m_followValue; }
    void SetResource(engine::Text* text, std::string resource) {
        m_currentValue = text;
        m_resource = std::move(resource);
    }
    void SetSpeed(int speed) { m_valueInterpSpeed = speed; }  // used as set; below 1 acts as 1
    static void Reflect(engine::TypeBuilder<ResourcesWidget>& t);

private:
    engine::Routine CountUp();
    void ShowText();

    engine::Ref<engine::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix, m_resourceSuffix;
    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;
    int m_token = 0;
};

}  // namespace TBGameplay

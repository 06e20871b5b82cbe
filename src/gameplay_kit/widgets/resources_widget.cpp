/*
 * Shows the amount of one resource and counts towards each new amount. Changes arrive through
 * ResourceValueChanged, are filtered by id and become the target m_value. CountUp then moves
 * m_followValue towards it, and ShowText prints m_followValue, so the text can trail the real
 * amount for a while.
 */
#include "gameplay_kit/widgets/resources_widget.h"

#include "gameplay_kit/economy/resources_manager.h"
#include "gameplay_kit/widgets/value_count_up.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(TBGameplay::ResourcesWidget, "ResourcesWidget");

namespace TBGameplay {

void ResourcesWidget::Reflect(engine::TypeBuilder<ResourcesWidget>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_currentValue", &ResourcesWidget::m_currentValue)
        .Field("m_resource", &ResourcesWidget::m_resource)
        .Field("m_resourcePrefix", &ResourcesWidget::m_resourcePrefix)
        .Field("m_resourceSuffix", &ResourcesWidget::m_resourceSuffix)
        .Field("m_valueInterpSpeed", &ResourcesWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &ResourcesWidget::m_valueDelay);
}

// The event carries changes of different resources, hence the id test. Counting starts only when
// Init has found the resource.
void ResourcesWidget::Awake() {
    m_token = ResourcesManager::ResourceValueChanged().Add([this](const std::string& id, std::int64_t amount) {
        if (id == m_resource) SetValue(amount, true);
    });
    if (Init()) StartCoroutine(CountUp());
}

void ResourcesWidget::OnDestroy() { ResourcesManager::ResourceValueChanged().Remove(m_token); }

// A missing manager is reported in the same way as an unknown resource.
bool ResourcesWidget::Init() {
    ResourcesManager* resources = ResourcesManager::Instance();
    if (!resources || !resources->IsRegistered(m_resource)) {
        engine::Log::Error("ResourcesWidget on {}: resource \"{}\" is not registered", gameObject()->name(), m_resource);
        return false;
    }
    SetValue(resources->GetResource(m_resource), false);
    return true;
}

// With 140 shown on the way from 100 to 200, an animated 300 first jumps to 200 and counts on from
// there.
void ResourcesWidget::SetValue(std::int64_t newValue, bool animate) {
    if (!animate) m_followValue = newValue;
    else if (newValue != m_value) m_followValue = m_value;  // a count still running finishes at once
    m_value = newValue;
    ShowText();
}

void ResourcesWidget::ShowText() {
    if (engine::Text* text = m_currentValue.get())
        text->setText(m_resourcePrefix + engine::NumberFormat::Format("{0:n0}", m_followValue) + m_resourceSuffix);
}

// The target is read afresh on each pass, so a new amount needs no restart. At speed 4, 0 to 100
// shows 25, 43, 57, and the text is left untouched once both values match.
engine::Routine ResourcesWidget::CountUp() {
    while (true) {
        if (m_followValue != m_value) {
            m_followValue = ValueCountUp::Step(m_followValue, m_value, m_valueInterpSpeed);  // a speed below 1 acts as 1
            ShowText();
        }
        co_await engine::WaitForSeconds(m_valueDelay);
    }
}

}  // namespace TBGameplay

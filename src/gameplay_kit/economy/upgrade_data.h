#pragma once
// UpgradeData: one upgrade's data asset (content/assets/): display name, text formats, cost and
// value curves. Level L means L purchases made; the cost at L is the price of going to L + 1.
//   { "type": "UpgradeData", "m_name": "Tap power", "m_costFormat": "${0}", "m_benefitFormat": "+{0} a tap",
//     "m_cost": { "quadratic": true, "initialValue": 20, "increaseValue": 15 },
//     "m_value": { "initialValue": 1, "increaseValue": 1 } }
#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay_kit/economy/upgrade_cost.h"
#include "gameplay_kit/economy/upgrade_value.h"
#include "platform/scene/data_asset.h"

namespace TBGameplay {

class UpgradeData : public engine::DataAsset {
public:
    void SetUpgradeCostObject(const UpgradeCost& cost) { m_cost = cost; }
    void SetUpgradeValueObject(const UpgradeValue& value) { m_value = value; }
    void SetCostFormatString(std::string format) { m_costFormat = std::move(format); }
    void SetBenefitFormatString(std::string format) { m_benefitFormat = std::move(format); }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& GetName() const { return m_name; }

    std::int64_t GetCost(int level) const;  // the price of the next level
    float GetValue(int level) const;        // the benefit in force at that level
    std::string GetCostFormatted(int level, std::string_view formatOption) const;  // the cost in formatOption ("#,##0"), placed into m_costFormat
    std::string GetValueFormatted(int level) const;  // the value (up to 7 significant digits, no trailing zeros) placed into m_benefitFormat

    static void Reflect(engine::TypeBuilder<UpgradeData>& t);

private:
    std::string m_costFormat = "${0}";
    std::string m_benefitFormat = "{0}s";
    std::string m_name = "override me";
    UpgradeCost m_cost;
    UpgradeValue m_value;
};

}  // namespace TBGameplay

#include "gameplay_kit/economy/upgrade_data.h"

#include <cmath>
#include <fmt/format.h>

#include "gameplay_kit/economy/saturating.h"
#include "platform/text/number_format.h"

ENGINE_REGISTER_TYPE(TBGameplay::UpgradeCost, "UpgradeCost");
ENGINE_REGISTER_TYPE(TBGameplay::UpgradeValue, "UpgradeValue");
ENGINE_REGISTER_TYPE(TBGameplay::UpgradeData, "UpgradeData");

namespace TBGameplay {

namespace {

// factor to the power level, rounded once to single precision (the double power is exact enough
// that every library rounds it to the same float).
float PowerOf(float factor, int level) {
    return static_cast<float>(std::pow(static_cast<double>(factor), static_cast<double>(level)));
}

// level × level as a float, truncated to a whole number (exact below 2^24, so up to level 4096).
float SquareOf(int level) { return std::trunc(static_cast<float>(level) * static_cast<float>(level)); }

}  // namespace

void UpgradeCost::Reflect(engine::TypeBuilder<UpgradeCost>& t) {
    t.Field("exponential", &UpgradeCost::exponential)
        .Field("quadratic", &UpgradeCost::quadratic)
        .Field("initialValue", &UpgradeCost::initialValue)
        .Field("increaseValue", &UpgradeCost::increaseValue);
}

void UpgradeValue::Reflect(engine::TypeBuilder<UpgradeValue>& t) {
    t.Field("exponential", &UpgradeValue::exponential)
        .Field("quadratic", &UpgradeValue::quadratic)
        .Field("initialValue", &UpgradeValue::initialValue)
        .Field("increaseValue", &UpgradeValue::increaseValue);
}

void UpgradeData::Reflect(engine::TypeBuilder<UpgradeData>& t) {
    t.Field("m_costFormat", &UpgradeData::m_costFormat)
        .Field("m_benefitFormat", &UpgradeData::m_benefitFormat)
        .Field("m_name", &UpgradeData::m_name)
        .Field("m_cost", &UpgradeData::m_cost)
        .Field("m_value", &UpgradeData::m_value);
}

std::int64_t UpgradeData::GetCost(int level) const {
    const UpgradeCost& c = m_cost;
    if (c.exponential) {
        // The power is truncated before the multiplication, so the price rises in steps.
        return Saturating::Multiply(c.initialValue, Saturating::TruncateToInt64(PowerOf(c.increaseValue, level)));
    }
    if (c.quadratic) {
        float q = static_cast<float>(Saturating::TruncateToInt64(SquareOf(level)));
        return Saturating::TruncateToInt64(c.increaseValue * q + static_cast<float>(c.initialValue));
    }
    // Linear: the step is truncated to a whole number first (2.9 steps by 2).
    std::int64_t step = Saturating::TruncateToInt32(c.increaseValue);
    return Saturating::Add(c.initialValue, Saturating::Multiply(level, step));
}

float UpgradeData::GetValue(int level) const {
    const UpgradeValue& v = m_value;
    if (v.exponential) return v.initialValue * std::trunc(PowerOf(v.increaseValue, level));
    if (v.quadratic) return v.initialValue + v.increaseValue * SquareOf(level);
    // Linear: a fractional step below 1 truncates to 0 and adds nothing.
    std::int64_t step = Saturating::TruncateToInt32(v.increaseValue);
    return v.initialValue + static_cast<float>(Saturating::Multiply(level, step));
}

std::string UpgradeData::GetCostFormatted(int level, std::string_view formatOption) const {
    std::string cost = engine::NumberFormat::ToString(GetCost(level), formatOption);
    return engine::NumberFormat::Format(m_costFormat, cost);
}

std::string UpgradeData::GetValueFormatted(int level) const {
    // General form with at most 7 significant digits, trailing zeros dropped: 1.5 -> "1.5", 2 -> "2".
    std::string value = fmt::format("{:.7g}", GetValue(level));
    return engine::NumberFormat::Format(m_benefitFormat, value);
}

}  // namespace TBGameplay

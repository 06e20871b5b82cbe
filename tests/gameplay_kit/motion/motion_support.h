#pragma once
// Small helpers for the motion tests: splines built from a point list, vector comparisons.
#include <gtest/gtest.h>

#include <vector>

#include <glm/vec3.hpp>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gameplay_kit/motion/spline.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/scene_content.h"

namespace motiontest {

// A spline woken with these points (the length table is measured from them).
inline TBGameplay::Spline* MakeSpline(const std::vector<glm::vec3>& points, engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine::SceneObject::Create("Spline", parent);
    o->SetActive(false);
    auto* spline = o->AddComponent<TBGameplay::Spline>();
    spline->SetPoints(points);
    o->SetActive(true);
    return spline;
}

// An object described as in a content file, placed in the active scene and switched on as the
// loader does (references resolved first). Content problems are counted into *errors.
inline engine::SceneObject* Build(const std::string& text, int* errors = nullptr) {
    return testsupport::BuildInScene(nlohmann::json::parse(text), errors);
}

inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-5f) {
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(actual[i] - expected[i]) <= tolerance))
            return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
                                                 << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace motiontest

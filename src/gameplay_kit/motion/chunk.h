#pragma once
// Chunk: a level piece with an end point (m_endPoint, relative to the chunk's own position) where
// the next piece attaches. HandleCleanChunks removes the chunk's object; it is bound by name from
// the scene. The guide lines (m_helperLinesOffset, m_drawGizmos) are editing aids: they go to the
// engine's debug lines, which are off unless switched on for development.
//   { "type": "Chunk", "m_endPoint": [0, 0, 10], "m_helperLinesOffset": [2, 0, 0], "m_drawGizmos": true }
#include <glm/vec3.hpp>

#include "core/base_behaviour.h"

namespace TBGameplay {

class Chunk : public TBCore::BaseBehaviour {
public:
    void LateUpdate() override;  // guide lines, while debug lines are on and m_drawGizmos is set

    glm::vec3 EndPoint() const { return m_endPoint; }
    glm::vec3 HelperLinesOffset() const { return m_helperLinesOffset; }
    bool DrawGizmos() const { return m_drawGizmos; }

    static void Reflect(engine::TypeBuilder<Chunk>& t);

private:
    void HandleCleanChunks();  // destroys this chunk's object at the end of the frame

    glm::vec3 m_endPoint{0.0f};
    glm::vec3 m_helperLinesOffset{0.0f};
    bool m_drawGizmos = true;
};

}  // namespace TBGameplay

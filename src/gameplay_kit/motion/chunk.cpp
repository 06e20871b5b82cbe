#include "gameplay_kit/motion/chunk.h"

#include "platform/scene/object_api.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(Chunk, "Chunk");

void Chunk::Reflect(engine::TypeBuilder<Chunk>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_endPoint", &Chunk::m_endPoint)
        .Field("m_helperLinesOffset", &Chunk::m_helperLinesOffset)
        .Field("m_drawGizmos", &Chunk::m_drawGizmos)
        .Method("HandleCleanChunks", &Chunk::HandleCleanChunks);
}

void Chunk::HandleCleanChunks() { engine::Destroy(gameObject()); }

}  // namespace TBGameplay

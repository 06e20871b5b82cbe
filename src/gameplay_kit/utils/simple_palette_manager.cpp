#include "gameplay_kit/utils/simple_palette_manager.h"

#include "platform/runtime/log.h"

ENGINE_REGISTER_TYPE(TBGameplay::SimplePaletteScriptable, "SimplePaletteScriptable");
ENGINE_REGISTER_TYPE(TBGameplay::SimplePaletteManager, "SimplePaletteManager");

namespace TBGameplay {

void SimplePaletteManager::Reflect(engine::TypeBuilder<SimplePaletteManager>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_palettes", &SimplePaletteManager::m_palettes);
}

SimplePaletteScriptable* SimplePaletteManager::GetPaletteForLevel(int levelIndex) const {
    int count = static_cast<int>(m_palettes.size());
    if (count == 0) {
        engine::Log::Error("SimplePaletteManager on \"{}\": no palettes to choose from", gameObject()->name());
        return nullptr;
    }
    // A negative index counts back from the end, so the cycle runs the same way on both sides of 0.
    int index = ((levelIndex % count) + count) % count;
    return m_palettes[static_cast<size_t>(index)].get();
}

}  // namespace TBGameplay

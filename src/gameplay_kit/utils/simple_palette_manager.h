#pragma once
// SimplePaletteManager: the palette of a level, cycling through its list as the levels go on.
#include <vector>

#include "core/singleton/mono_singleton.h"
#include "gameplay_kit/utils/simple_palette_scriptable.h"
#include "platform/scene/ref.h"

namespace TBGameplay {

class SimplePaletteManager : public TBCore::MonoSingleton<SimplePaletteManager> {
public:
    SimplePaletteScriptable* GetPaletteForLevel(int levelIndex) const;  // index modulo the count (below 0 counts back); null when there is none
    std::vector<engine::Ref<SimplePaletteScriptable>>& palettes() { return m_palettes; }
    static void Reflect(engine::TypeBuilder<SimplePaletteManager>& t);

protected:
    void Init() override {}

private:
    std::vector<engine::Ref<SimplePaletteScriptable>> m_palettes;
};

}  // namespace TBGameplay

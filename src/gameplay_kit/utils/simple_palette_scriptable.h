#pragma once
// SimplePaletteScriptable: a palette data asset (content/assets/). It holds no fields of its own:
// a game tells its palettes apart by the asset itself.
//   { "type": "SimplePaletteScriptable" }
#include "platform/content/type_registry.h"
#include "platform/scene/data_asset.h"

namespace TBGameplay {

class SimplePaletteScriptable : public engine::DataAsset {
public:
    static void Reflect(engine::TypeBuilder<SimplePaletteScriptable>& t) {}
};

}  // namespace TBGameplay

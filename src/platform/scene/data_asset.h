#pragma once
// DataAsset: a shared data object loaded from content/assets/ (level settings, sound lists, ...).
#include "platform/scene/object.h"

namespace engine {

class DataAsset : public Object {
public:
    virtual void OnLoaded() {}  // after every field and reference is set
    const std::string& assetPath() const { return m_path; }
    void setAssetPath(std::string p) { m_path = std::move(p); }

private:
    std::string m_path;
};

}  // namespace engine

#pragma once
// LayoutElement: the sizes a layout group gives its object. A negative value means "not set".
#include "platform/scene/behaviour.h"

namespace engine {

template <class T> class TypeBuilder;

class LayoutElement : public Behaviour {
public:
    bool ignoreLayout() const { return m_ignoreLayout; }  // the group leaves this child alone
    void setIgnoreLayout(bool b);
    float minWidth() const { return m_minWidth; }
    float minHeight() const { return m_minHeight; }
    float preferredWidth() const { return m_preferredWidth; }
    float preferredHeight() const { return m_preferredHeight; }
    float flexibleWidth() const { return m_flexibleWidth; }    // share of the space left over
    float flexibleHeight() const { return m_flexibleHeight; }
    void setMinWidth(float v);
    void setMinHeight(float v);
    void setPreferredWidth(float v);
    void setPreferredHeight(float v);
    void setFlexibleWidth(float v);
    void setFlexibleHeight(float v);

    static void Reflect(TypeBuilder<LayoutElement>& t);

private:
    template <class T> void Set(T& field, T value);  // and marks the layout dirty
    bool m_ignoreLayout = false;
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
};

}  // namespace engine

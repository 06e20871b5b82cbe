#pragma once
// AutohookAttribute: marks a component's reference field that the scene-editing tool fills in from
// the object's own hierarchy (by the field's name). It changes nothing at run time; a component
// lists its marked fields beside them:
//   static constexpr AutohookAttribute AUTOHOOKED[] = {{"m_label"}, {"m_button"}};
struct AutohookAttribute {
    const char* fieldName = "";
};

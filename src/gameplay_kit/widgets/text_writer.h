#pragma once
// TextWriter: types a message into a UI text one character at a time, m_letterPause seconds of game
// time apart, with the talk blip on every second step. A one-letter rich-text tag span (a bold or
// italic span) is typed whole in one step, so the label never shows half a tag.
// Characters are whole UTF-8 code points, so CJK text types letter by letter too.
//   { "type": "TextWriter", "m_letterPause": 0.03, "m_textComp": "#label" }
#include <functional>
#include <string>
#include <vector>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"

namespace engine {
class Text;
}

namespace TBGameplay {

class TextWriter : public TBCore::BaseBehaviour {
public:
    void Awake() override;

    void SetText(const std::string& text, std::function<void()> callback = nullptr);  // restarts typing with text
    void FinishMessage();   // stops typing and shows the whole message; the stopped typing's callback is not called
    void ClearMessage();    // empties the target text (typing, if any, goes on)
    bool IsTyping() const;
    const std::string& message() const { return m_message; }
    void setLetterPause(float seconds) { m_letterPause = seconds; }

    static std::vector<std::string> SplitCharacters(const std::string& text);  // one UTF-8 code point each

    static void Reflect(engine::TypeBuilder<TextWriter>& t);

private:
    void SetTextBound(std::string text) { SetText(text); }  // bindable form, no callback
    engine::Routine TypeText(std::vector<std::string> chars, std::function<void()> callback);
    void Blip();

    float m_letterPause = 0.015f;        // seconds after each typed step
    std::string m_message;
    engine::Ref<engine::Text> m_textComp;  // scene editor, else the Text on this object
    bool m_sound = false;                // alternates every step: the blip sounds when it is set
    engine::RoutineHandle m_typing;
};

}  // namespace TBGameplay

/*
 * Reveals a message in a label from a coroutine that appends each step to whatever the label shows
 * at that moment. SetText cancels typing in progress, empties the label, stores the message and
 * starts a new coroutine over the split characters; FinishMessage also cancels it, then writes the
 * stored message at once. The coroutine owns its character list, so emptying the label midway
 * leaves just the characters still to come.
 */
#include "gameplay_kit/widgets/text_writer.h"

#include "audio/audio_sound_list.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(TBGameplay::TextWriter, "TextWriter");

namespace TBGameplay {

void TextWriter::Reflect(engine::TypeBuilder<TextWriter>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_letterPause", &TextWriter::m_letterPause)
        .Field("m_message", &TextWriter::m_message)
        .Field("m_textComp", &TextWriter::m_textComp)
        .Method("SetText", &TextWriter::SetTextBound)
        .Method("FinishMessage", &TextWriter::FinishMessage)
        .Method("ClearMessage", &TextWriter::ClearMessage);
}

void TextWriter::Awake() {
    if (!m_textComp) m_textComp = GetComponent<engine::Text>();
}

std::vector<std::string> TextWriter::SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: for é (C3 A9), 0xC3 >> 5 is 0x6, so two bytes are taken.
        size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) n = 1;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) n = 1;  // a broken sequence: its bytes one by one
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

bool TextWriter::IsTyping() const { return m_typing.IsRunning(); }

void TextWriter::SetText(const std::string& text, std::function<void()> callback) {
    // Stopped before the label is emptied, or the old coroutine would keep appending between the
    // new one's letters.
    StopCoroutine(m_typing);
    m_typing = {};
    engine::Text* target = m_textComp.get();
    if (!target) {
        engine::Log::Error("TextWriter on {}: no Text to type into", gameObject()->name());
        return;
    }
    target->setText("");
    m_message = text;
    m_typing = StartCoroutine(TypeText(SplitCharacters(text), std::move(callback)));
}

void TextWriter::FinishMessage() {
    StopCoroutine(m_typing);
    m_typing = {};
    if (engine::Text* target = m_textComp.get()) target->setText(m_message);
}

void TextWriter::ClearMessage() {
    if (engine::Text* target = m_textComp.get()) target->setText("");
}

void TextWriter::Blip() {
    TBAudio::AudioSoundList* sounds = TBCore::Keystone::Instance().Audio()->AudioSoundList();
    if (sounds) TBCore::Tamber::PlaySFX(&sounds->Talk, 0, true, false, nullptr, 2, 1.0f);
}

engine::Routine TextWriter::TypeText(std::vector<std::string> chars, std::function<void()> callback) {
    const size_t n = chars.size();
    for (size_t i = 0; i < n; ++i) {
        // Fetched again on each step, since the label can disappear during the wait.
        engine::Text* target = m_textComp.get();
        if (!target) co_return;  // the label went away while typing
        std::string shown = target->text() + chars[i];
        // A one-letter opening tag: the rest of it, the tagged text and the closing tag in one step.
        if (chars[i] == "<" && target->supportRichText() && i + 2 < n && chars[i + 2] == ">") {
            const std::string& x = chars[i + 1];
            for (size_t j = i + 2; j < n; ++j) {
                if (j + 3 < n && chars[j] == "<" && chars[j + 1] == "/" && chars[j + 2] == x) {
                    // With "<b>Hi</b>!" i is 0 and j stops at 5, so characters 1 to 8 join the "<"
                    // and typing resumes at "!". Without a matching closing tag nothing is added
                    // here and the "<" is typed alone.
                    for (size_t k = i + 1; k <= j + 3; ++k) shown += chars[k];
                    i = j + 3;
                    break;
                }
            }
        }
        target->setText(shown);
        if (m_sound) Blip();
        m_sound = !m_sound;
        co_await engine::WaitForSeconds(m_letterPause);
    }
    // Reached after the last letter's pause; an empty text gets here without any wait.
    if (callback) callback();
}

}  // namespace TBGameplay

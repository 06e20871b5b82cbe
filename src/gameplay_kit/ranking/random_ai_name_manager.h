#pragma once
// RandomAINameManager: display names for computer opponents, drawn in turn from two built-in tables
// (255 names; 170 without the Chinese, Japanese and Korean names and without Baller, Bird and Blade)
// through one cursor shared by both. Without a shuffle names come in table order, from Aiden.
#include <string>
#include <vector>

namespace TBGameplay {

class RandomAINameManager {
public:
    static constexpr int NAME_COUNT = 255;
    static constexpr int RESTRICTED_COUNT = 170;

    static std::string GetRandomName();            // the name at the cursor, then the cursor moves on (wrapping at 255)
    static std::string GetRandomNameRestricted();  // the same on the restricted table (wrapping at 170)
    static void ShuffleList(int newSeed);          // seed > 0 re-seeds the engine's generator; shuffles both tables; keeps the cursor
    static int CurrentIndex() { return s_currentIndex; }

    static const std::vector<std::string>& NameList() { return Names(); }
    static const std::vector<std::string>& NameListRestricted() { return Restricted(); }
    static void RestoreTables();                   // both tables back in their built order, cursor 0 (a fresh start)

private:
    static std::vector<std::string>& Names();       // m_nameList, built on first use
    static std::vector<std::string>& Restricted();  // m_nameListRestricted
    static std::string DrawFrom(const std::vector<std::string>& names, int count);  // the name at the cursor; wraps at count
    static inline int s_currentIndex = 0;           // m_currentIndex
};

}  // namespace TBGameplay

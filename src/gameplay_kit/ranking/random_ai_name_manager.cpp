/*
 * Hands out names one after another from two tables that live in function-local statics. Both
 * public draws go through DrawFrom and move the same cursor, so a draw from one table also
 * advances the position in the other. A shuffle reorders the tables in place and leaves the cursor
 * where it is; RestoreTables rebuilds both and sets the cursor back to 0.
 */
#include "gameplay_kit/ranking/random_ai_name_manager.h"

#include <cstdint>

#include "gameplay_kit/utils/list_extensions.h"
#include "platform/runtime/random.h"

namespace TBGameplay {

namespace {

// In table order. Entry 68 ends with a space; Jordan, ひなた and 王秀兰 are there twice.
std::vector<std::string> BuiltNames() {
    // The number of entries has to match NAME_COUNT. DrawFrom wraps at that count, so an entry
    // added at index 255 without raising it would not be drawn unless a shuffle moved it forward.
    // Adding or removing entries also shifts the index ranges given for the restricted table
    // below.
    return {
        "Aiden", "Alex", "Alexander", "Andrew", "Angel", "Anthony", "Austin", "Benjamin", "Brandon", "Brayden",
        "Caden", "Caleb", "Cameron", "Carter", "Christian", "Chris", "Connor", "Daniel", "David", "Dylan",
        "Elijah", "Ethan", "Evan", "Gabriel", "Gavin", "Hunter", "Isaac", "Isaiah", "Jamie", "Jack", "Jackson",
        "Jacob", "James", "Jayden", "John", "Johnny", "Jordan", "Joseph", "Joshua", "Justin", "Landon", "Leo",
        "Liam", "Logan", "Lucas", "Luke", "Mason", "Matthew", "Michael", "Nathan", "Nicholas", "Noah", "Owen",
        "Raphael", "Ryan", "Samuel", "Sean", "Felix", "Tom", "Tyler", "Will", "Zach", "张伟", "王伟", "李伟", "刘伟",
        "李强", "王磊", "李军 ", "王勇", "张勇", "李杰", "张磊", "王强", "王军", "张杰", "张涛", "王涛", "李明", "王超", "李勇", "刘杰", "はると",
        "りく", "はる", "ひなた", "かいと", "あさひ", "そら", "れお", "ゆうと", "とうま", "いつき", "민준", "지훈", "현우", "준서", "우진", "건우",
        "예준", "현준", "도현", "동현", "Baller", "Bird", "Blade", "Boomer", "Boss", "Buster", "Buzz", "Crusher", "Doc",
        "Frog", "Frosty", "Ghost", "Ice", "Outlaw", "Pants", "Phantom", "Playa", "Red", "Rob", "Rubble", "Spike",
        "Subzero", "Viper", "Wiz", "Abigail", "Addison", "Allison", "Alyssa", "Amelia", "Anna", "Arianna",
        "Ashley", "Aubrey", "Ava", "Avery", "Bella", "Brianna", "Brooklyn", "Charlotte", "Chloe", "Liz", "Ella",
        "Eva", "Emily", "Emma", "Evelyn", "Gabriella", "Grace", "Hailey", "Hannah", "Isabella", "Jasmine",
        "Jordan", "Julia", "Juliet", "Kaitlyn", "Kath", "Kayla", "Kaylee", "Kylie", "Lauren", "Layla", "Leah",
        "Lillian", "Lily", "Mackenzie", "Madeline", "Madison", "Maya", "Megan", "Mia", "Morgan", "Natalie",
        "Olivia", "Rachel", "Riley", "Samantha", "Sara", "Sarah", "Savannah", "Sofia", "Sydney", "Taylor",
        "Victoria", "Zoe", "王芳", "王秀英", "李秀英", "李娜", "张秀英", "张敏", "李静", "张丽", "王静", "王丽", "张静", "李敏", "王敏", "刘洋",
        "李娟", "张艳", "李艳", "王娟", "王秀兰", "王秀兰", "はな", "ひまり", "あかり", "いちか", "さら", "ゆい", "あおい", "にこ", "ひなた", "かんな",
        "さな", "서연", "민서", "지민", "서현", "서윤", "예은", "하은", "지우", "수빈", "윤서", "Blaze", "Blueberry", "Bonbon",
        "Butterfly", "Claws", "Crystal", "Daisy", "Firefly", "Kat", "Lucky", "Luna", "Missy", "Moonstone",
        "Peach", "Queen", "Radar", "Sam", "Shadow", "Snowflake", "Sphinx", "Sugar", "Trinity", "Twister", "Venus",
        "Oscar", "Kenji",
    };
}

// Entries 0-61, 106-187 and 229-254 of the full table, in the same order.
std::vector<std::string> BuiltRestricted() {
    // The three ranges hold 62, 82 and 26 names, together the 170 of RESTRICTED_COUNT; entry 106
    // of the full table is entry 62 here. This is a separate copy, so a name changed in one table
    // has to be changed in the other too.
    return {
        "Aiden", "Alex", "Alexander", "Andrew", "Angel", "Anthony", "Austin", "Benjamin", "Brandon", "Brayden",
        "Caden", "Caleb", "Cameron", "Carter", "Christian", "Chris", "Connor", "Daniel", "David", "Dylan",
        "Elijah", "Ethan", "Evan", "Gabriel", "Gavin", "Hunter", "Isaac", "Isaiah", "Jamie", "Jack", "Jackson",
        "Jacob", "James", "Jayden", "John", "Johnny", "Jordan", "Joseph", "Joshua", "Justin", "Landon", "Leo",
        "Liam", "Logan", "Lucas", "Luke", "Mason", "Matthew", "Michael", "Nathan", "Nicholas", "Noah", "Owen",
        "Raphael", "Ryan", "Samuel", "Sean", "Felix", "Tom", "Tyler", "Will", "Zach", "Boomer", "Boss", "Buster",
        "Buzz", "Crusher", "Doc", "Frog", "Frosty", "Ghost", "Ice", "Outlaw", "Pants", "Phantom", "Playa", "Red",
        "Rob", "Rubble", "Spike", "Subzero", "Viper", "Wiz", "Abigail", "Addison", "Allison", "Alyssa", "Amelia",
        "Anna", "Arianna", "Ashley", "Aubrey", "Ava", "Avery", "Bella", "Brianna", "Brooklyn", "Charlotte",
        "Chloe", "Liz", "Ella", "Eva", "Emily", "Emma", "Evelyn", "Gabriella", "Grace", "Hailey", "Hannah",
        "Isabella", "Jasmine", "Jordan", "Julia", "Juliet", "Kaitlyn", "Kath", "Kayla", "Kaylee", "Kylie",
        "Lauren", "Layla", "Leah", "Lillian", "Lily", "Mackenzie", "Madeline", "Madison", "Maya", "Megan", "Mia",
        "Morgan", "Natalie", "Olivia", "Rachel", "Riley", "Samantha", "Sara", "Sarah", "Savannah", "Sofia",
        "Sydney", "Taylor", "Victoria", "Zoe", "Blaze", "Blueberry", "Bonbon", "Butterfly", "Claws", "Crystal",
        "Daisy", "Firefly", "Kat", "Lucky", "Luna", "Missy", "Moonstone", "Peach", "Queen", "Radar", "Sam",
        "Shadow", "Snowflake", "Sphinx", "Sugar", "Trinity", "Twister", "Venus", "Oscar", "Kenji",
    };
}

}  // namespace

// Returns a mutable reference to the one stored table, which is how a shuffle or a restore stays
// in effect for later draws.
std::vector<std::string>& RandomAINameManager::Names() {
    static std::vector<std::string> s_names = BuiltNames();
    return s_names;
}

std::vector<std::string>& RandomAINameManager::Restricted() {
    static std::vector<std::string> s_restricted = BuiltRestricted();
    return s_restricted;
}

std::string RandomAINameManager::GetRandomName() { return DrawFrom(Names(), NAME_COUNT); }

std::string RandomAINameManager::GetRandomNameRestricted() { return DrawFrom(Restricted(), RESTRICTED_COUNT); }

// If full-table draws left the cursor at 200, a restricted draw resets it to 0, returns entry 0
// and leaves it at 1; the next full-table draw then continues from entry 1, not from 200.
std::string RandomAINameManager::DrawFrom(const std::vector<std::string>& names, int count) {
    // The cursor is shared: full-table draws may have left it past the restricted table's end, where
    // that table starts over.
    if (s_currentIndex < 0 || s_currentIndex >= static_cast<int>(names.size())) s_currentIndex = 0;
    std::string name = names[static_cast<size_t>(s_currentIndex)];
    // Wraps as soon as the last entry is taken: after entry 254 of the full table the cursor
    // becomes 255 and goes straight back to 0.
    if (++s_currentIndex >= count) s_currentIndex = 0;
    return name;
}

// Shuffles start from the current order, so repeating a seed can give a different result unless
// RestoreTables runs first. A seed of 0 or less leaves the generator's state alone.
void RandomAINameManager::ShuffleList(int newSeed) {
    if (newSeed > 0) engine::Random::InitState(static_cast<std::uint32_t>(newSeed));
    // The full table goes first; the seed has to be set before either shuffle to affect it.
    TBCore::Extensions::ListExtensions::Shuffle(Names());
    TBCore::Extensions::ListExtensions::Shuffle(Restricted());
}

// Assigns into the existing vectors, so a reference from NameList() stays valid and shows the
// built order again, while references to single names do not survive.
void RandomAINameManager::RestoreTables() {
    Names() = BuiltNames();
    Restricted() = BuiltRestricted();
    s_currentIndex = 0;
}

}  // namespace TBGameplay

/*
 * Gives the JSON value its deep copy and equality, and implements the insertion-ordered table
 * behind its table kind. A table keeps its key text in one buffer, its entries in order, and, once
 * it outgrows a linear scan, an index that packs half of each key's hash with the entry's
 * position. Lookups scan while the index is empty and probe it otherwise, so each change to the
 * entries has to leave the index either empty or in step with them. Set and operator[] look a key
 * up before appending it, while the builder appends blindly and settles repeats when the table is
 * taken.
 */
#include "core/json/json_value.h"

#include <bit>
#include <cstring>
#include <functional>
#include <stdexcept>

namespace TBCore::Utils {

// ---------------------------------------------------------------- JsonValue

JsonValue::JsonValue(const JsonValue& other) : m_kind(Kind::ABSENT), m_int64(0) { CopyFrom(other); }

// Writes straight into the union without releasing anything, so this value must hold no owned
// content on entry. Tables and lists are duplicated with all they contain, so the two values share
// nothing afterwards.
void JsonValue::CopyFrom(const JsonValue& other) {
    switch (other.m_kind) {
        case Kind::TEXT: new (&m_text) std::string(other.m_text); break;
        case Kind::TABLE: m_table = new JsonTable(*other.m_table); break;
        case Kind::LIST:
        case Kind::ARRAY: m_list = new JsonList(*other.m_list); break;
        case Kind::BOOLEAN: m_boolean = other.m_boolean; break;
        case Kind::INT32: m_int32 = other.m_int32; break;
        case Kind::INT64: m_int64 = other.m_int64; break;
        case Kind::FLOAT: m_float = other.m_float; break;
        case Kind::DOUBLE: m_double = other.m_double; break;
        case Kind::ABSENT: m_int64 = 0; break;
    }
    m_kind = other.m_kind;  // set last: a throwing copy leaves this value absent
}

std::optional<double> JsonValue::AsNumber() const {
    switch (m_kind) {
        case Kind::INT32: return static_cast<double>(m_int32);
        // Above 2^53 a 64-bit integer may be rounded here: 9007199254740993 comes back as
        // 9007199254740992.
        case Kind::INT64: return static_cast<double>(m_int64);
        case Kind::FLOAT: return static_cast<double>(m_float);
        case Kind::DOUBLE: return m_double;
        default: return std::nullopt;
    }
}

bool JsonValue::operator==(const JsonValue& other) const {
    // No conversion between kinds: a 32-bit 1 differs from a 64-bit 1, and a list differs from a
    // plain array with the same items.
    if (m_kind != other.m_kind) return false;
    switch (m_kind) {
        case Kind::ABSENT: return true;
        case Kind::TEXT: return m_text == other.m_text;
        case Kind::TABLE: return *m_table == *other.m_table;
        case Kind::LIST:
        case Kind::ARRAY: return *m_list == *other.m_list;
        case Kind::BOOLEAN: return m_boolean == other.m_boolean;
        case Kind::INT32: return m_int32 == other.m_int32;
        case Kind::INT64: return m_int64 == other.m_int64;
        case Kind::FLOAT: return std::bit_cast<std::uint32_t>(m_float) == std::bit_cast<std::uint32_t>(other.m_float);
        case Kind::DOUBLE: return std::bit_cast<std::uint64_t>(m_double) == std::bit_cast<std::uint64_t>(other.m_double);
    }
    return false;
}

const char* JsonValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::ABSENT: return "absent";
        case Kind::TEXT: return "text";
        case Kind::TABLE: return "table";
        case Kind::LIST: return "list";
        case Kind::ARRAY: return "array";
        case Kind::BOOLEAN: return "boolean";
        case Kind::INT32: return "32-bit integer";
        case Kind::INT64: return "64-bit integer";
        case Kind::FLOAT: return "32-bit float";
        case Kind::DOUBLE: return "64-bit float";
    }
    return "unknown";
}

// ---------------------------------------------------------------- JsonTable

JsonTable::JsonTable(std::initializer_list<std::pair<std::string_view, JsonValue>> entries) {
    // Reserving first sizes the index once for a long list; Set then settles repeated keys, so the
    // last value wins in the first place.
    Reserve(entries.size());
    for (const auto& entry : entries) Set(entry.first, entry.second);
}

// 64-bit mix of the key, eight bytes at a time.
std::uint64_t JsonTable::Hash(std::string_view key) {
    const char* p = key.data();
    std::size_t n = key.size();
    // The length goes into the seed because the tail is padded with zeros: without it, "a" and "a"
    // followed by a zero byte would hash alike.
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ (n * 0xFF51AFD7ED558CCDULL);
    while (n >= 8) {
        std::uint64_t word;
        // The copy permits unaligned keys. The word follows the machine's byte order, so hashes
        // are fit for use in memory only, not for storing.
        std::memcpy(&word, p, 8);
        h = (h ^ word) * 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = (h ^ word) * 0x94D049BB133111EBULL;
        h ^= h >> 29;
    }
    h *= 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 32;
    return h;
}

std::size_t JsonTable::IndexOf(std::string_view key) const {
    // An empty index means linear mode, not an empty table.
    if (m_index.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].keyLength == key.size() && KeyAt(i) == key) return i;
        }
        return NPOS;
    }
    return IndexOf(key, Hash(key));
}

// Needs a non-empty index whose size is a power of two, since the mask replaces a modulo. The
// probe ends only at a match or a free slot, which is why growth keeps the index at most half
// full.
std::size_t JsonTable::IndexOf(std::string_view key, std::uint64_t hash) const {
    const std::size_t mask = m_index.size() - 1;
    const std::uint64_t tag = hash >> 32;
    for (std::size_t slot = tag & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t held = m_index[slot];
        if (held == 0) return NPOS;
        if ((held >> 32) == tag) {
            // The cast drops the tag and leaves position + 1. The added one keeps entry 0 with tag
            // 0 distinct from a free slot.
            const std::size_t position = static_cast<std::uint32_t>(held) - 1;
            // Different keys can share a tag, so the text decides; on a mismatch the probe moves
            // on.
            if (KeyAt(position) == key) return position;
        }
    }
}

// The pointer leads into the entry vector, so adding or erasing entries can invalidate it.
const JsonValue* JsonTable::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == NPOS ? nullptr : &m_entries[i].value;
}

JsonValue* JsonTable::Find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == NPOS ? nullptr : &m_entries[i].value;
}

// The slot comes from the upper half of the hash, which the index keeps as the
// entry's tag: a rebuild needs no key hashed again.
void JsonTable::IndexInsert(std::uint32_t position, std::uint64_t tag) {
    const std::size_t mask = m_index.size() - 1;
    std::size_t slot = tag & mask;
    while (m_index[slot] != 0) slot = (slot + 1) & mask;
    // With 64 slots, tag 71 starts at slot 7 (71 & 63); position 4 is then stored as 71 << 32 | 5.
    // Nothing here looks for an equal key, so the caller must know it is absent.
    m_index[slot] = (tag << 32) | (static_cast<std::uint64_t>(position) + 1);
}

// New index of slotCount slots. The entry at erasedPosition (if any) has just
// been removed, so later positions move down by one.
void JsonTable::RebuildIndex(std::size_t slotCount, std::size_t erasedPosition) {
    std::vector<std::uint64_t> old(slotCount, 0);
    old.swap(m_index);
    // First build: no tags exist yet, so every entry is hashed, including one that Append has just
    // added.
    if (old.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) IndexInsert(static_cast<std::uint32_t>(i), Hash(KeyAt(i)) >> 32);
        return;
    }
    for (const std::uint64_t held : old) {
        if (held == 0) continue;
        std::size_t position = static_cast<std::uint32_t>(held) - 1;
        if (position == erasedPosition) continue;
        // After position 3 is erased, an index entry for position 5 must point to 4, while one for
        // position 2 stays.
        if (erasedPosition != NPOS && position > erasedPosition) --position;
        IndexInsert(static_cast<std::uint32_t>(position), held >> 32);
    }
}

std::uint32_t JsonTable::CheckedKeyOffset(std::size_t offset) {
    if (offset > 0xFFFFFFFFu) throw std::length_error("JsonTable: keys longer than 4 GiB in all");
    return static_cast<std::uint32_t>(offset);
}

JsonValue& JsonTable::Append(std::string_view key, std::uint64_t hash, JsonValue&& value) {
    // This is the end offset of the new key. Checking it before the buffer changes ensures that
    // both the start and the length fit in 32 bits.
    const std::uint32_t offset = CheckedKeyOffset(m_keys.size() + key.size());
    m_keys.append(key);
    m_entries.push_back(Slot{offset - static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(key.size()), std::move(value)});
    const std::size_t count = m_entries.size();
    if (!m_index.empty()) {
        // Doubles before the load passes one half: the 33rd entry in 64 slots gives 66 > 64, hence
        // 128. The old index lacks the new entry, so it is inserted separately below.
        if (count * 2 > m_index.size()) RebuildIndex(m_index.size() * 2, NPOS);
        IndexInsert(static_cast<std::uint32_t>(count - 1), hash >> 32);
    } else if (count > INDEX_THRESHOLD) {
        // The 13th entry starts the index. This build reads the entries themselves, so the new one
        // is already covered and a further insert would duplicate it.
        RebuildIndex(64, NPOS);
    }
    return m_entries.back().value;
}

// Taking the value by value means a copy of one of this table's own entries is complete before the
// entries can move. The hash is computed only when an index exists, and Append ignores it
// otherwise.
JsonValue& JsonTable::Set(std::string_view key, JsonValue value) {
    std::uint64_t hash = 0;
    std::size_t i;
    if (m_index.empty()) {
        i = IndexOf(key);
    } else {
        hash = Hash(key);
        i = IndexOf(key, hash);
    }
    if (i != NPOS) {
        m_entries[i].value = std::move(value);
        return m_entries[i].value;
    }
    return Append(key, hash, std::move(value));
}

JsonValue& JsonTable::operator[](std::string_view key) {
    if (JsonValue* found = Find(key)) return *found;
    return Append(key, m_index.empty() ? 0 : Hash(key), JsonValue());
}

// Copies the live keys in entry order and rewrites their offsets. With "abc", "de" and "f" stored
// and "de" erased, the buffer becomes "abcf" and the offset of "f" goes from 5 to 3. The index
// holds positions and tags, not offsets, so it stays valid.
void JsonTable::CompactKeys() {
    std::string keys;
    keys.reserve(m_keys.size() - m_erasedKeyBytes);
    for (Slot& slot : m_entries) {
        const std::size_t offset = keys.size();
        keys.append(m_keys, slot.keyOffset, slot.keyLength);
        slot.keyOffset = static_cast<std::uint32_t>(offset);
    }
    m_keys = std::move(keys);
    m_erasedKeyBytes = 0;
}

bool JsonTable::Erase(std::string_view key) {
    const std::size_t i = IndexOf(key);  // key may view this table's own key buffer
    if (i == NPOS) return false;
    m_erasedKeyBytes += m_entries[i].keyLength;
    // Later entries shift down by one here, so a non-empty index is out of step until it is
    // rebuilt or dropped below.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (m_entries.empty()) {
        Clear();
        return true;
    }
    // Compacts only when the waste is both over 64 bytes and over half the buffer: 100 erased
    // bytes of 180 qualify, 100 of 240 do not. The key argument must not be read after this, as it
    // may view the replaced buffer.
    if (m_erasedKeyBytes > 64 && m_erasedKeyBytes * 2 > m_keys.size()) CompactKeys();
    if (!m_index.empty()) {
        if (m_entries.size() > INDEX_THRESHOLD) {
            RebuildIndex(m_index.size(), i);
        } else {
            m_index.clear();
        }
    }
    return true;
}

void JsonTable::Clear() {
    m_keys.clear();
    m_erasedKeyBytes = 0;
    m_entries.clear();
    m_index.clear();
}

// The count is the total number of entries wanted, whereas keyBytes comes on top of the key text
// already held. A count of 40 gives 128 slots, and an index that is already larger is kept.
void JsonTable::Reserve(std::size_t count, std::size_t keyBytes) {
    m_entries.reserve(count);
    if (keyBytes > 0) m_keys.reserve(m_keys.size() + keyBytes);
    if (count > INDEX_THRESHOLD) {
        std::size_t slots = 64;
        while (slots < count * 2) slots *= 2;
        if (slots > m_index.size()) RebuildIndex(slots, NPOS);
    }
}

void JsonTable::Builder::Add(std::string_view key, JsonValue&& value) {
    const std::uint32_t end = CheckedKeyOffset(m_keys.size() + key.size());
    m_keys.append(key);
    m_slots.push_back(Slot{end - static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(key.size()), std::move(value)});
}

// Entries leave from the end, like a stack, so those before first stay in the builder for a later
// call. A first at or past the end gives an empty table.
JsonTable JsonTable::Builder::Take(std::size_t first) {
    JsonTable table;
    if (first >= m_slots.size()) return table;
    if (first == 0) {
        table.m_keys = std::move(m_keys);
        table.m_entries = std::move(m_slots);
        m_keys.clear();
        m_slots.clear();
    } else {
        // Keys lie in entry order, so all text from here on belongs to the taken entries. With
        // "id", "name" and "x" and first 1, the start is 2, the offsets 2 and 6 become 0 and 4,
        // and the builder keeps "id".
        const std::uint32_t keyStart = m_slots[first].keyOffset;
        table.m_keys.assign(m_keys, keyStart, std::string::npos);
        table.m_entries.reserve(m_slots.size() - first);
        for (std::size_t i = first; i < m_slots.size(); ++i) {
            Slot& slot = m_slots[i];
            table.m_entries.push_back(Slot{slot.keyOffset - keyStart, slot.keyLength, std::move(slot.value)});
        }
        m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(first), m_slots.end());
        m_keys.resize(keyStart);
    }
    table.SettleRepeatedKeys();
    return table;
}

// Builds the index of entries appended without lookups; a repeated key gives
// its value to the first entry of that key and leaves.
void JsonTable::SettleRepeatedKeys() {
    const std::size_t count = m_entries.size();
    std::vector<bool> repeated;
    if (count <= INDEX_THRESHOLD) {
        // Short tables compare each key with the earlier ones: a=1, b=2, a=3 becomes a=3, b=2.
        for (std::size_t i = 1; i < count; ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (KeyAt(j) == KeyAt(i) && (repeated.empty() || !repeated[j])) {
                    if (repeated.empty()) repeated.assign(count, false);
                    repeated[i] = true;
                    m_entries[j].value = std::move(m_entries[i].value);
                    break;
                }
            }
        }
    } else {
        std::size_t slots = 64;
        while (slots < count * 2) slots *= 2;
        m_index.assign(slots, 0);
        const std::size_t mask = slots - 1;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view key = KeyAt(i);
            const std::uint64_t tag = Hash(key) >> 32;
            std::size_t slot = tag & mask;
            bool found = false;
            // One probe serves as lookup and insertion: if it ends without a match, slot is the
            // free place for this key.
            for (; m_index[slot] != 0; slot = (slot + 1) & mask) {
                const std::uint64_t held = m_index[slot];
                if ((held >> 32) != tag) continue;
                const std::size_t j = static_cast<std::uint32_t>(held) - 1;
                if (KeyAt(j) == key) {
                    if (repeated.empty()) repeated.assign(count, false);
                    repeated[i] = true;
                    m_entries[j].value = std::move(m_entries[i].value);
                    found = true;
                    break;
                }
            }
            if (!found) m_index[slot] = (tag << 32) | (static_cast<std::uint64_t>(i) + 1);
        }
    }
    if (repeated.empty()) return;
    // Rare: drop the repeated entries and index the rest again.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (repeated[i]) {
            // The dropped key's text stays in the buffer and is counted as erased, so a later
            // Erase can reclaim it.
            m_erasedKeyBytes += m_entries[i].keyLength;
            continue;
        }
        if (kept != i) m_entries[kept] = std::move(m_entries[i]);
        ++kept;
    }
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
    // Positions have changed, so the index is emptied; RebuildIndex then hashes the remaining keys
    // instead of reusing stale positions.
    m_index.clear();
    if (m_entries.size() > INDEX_THRESHOLD) {
        std::size_t slots = 64;
        while (slots < m_entries.size() * 2) slots *= 2;
        RebuildIndex(slots, NPOS);
    }
}

bool JsonTable::operator==(const JsonTable& other) const {
    // Keys are unique within a table, so with equal sizes, finding each of these keys in the other
    // table is enough; no reverse check is needed.
    if (m_entries.size() != other.m_entries.size()) return false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::string_view key = KeyAt(i);
        const JsonValue& value = m_entries[i].value;
        // Same position first (the usual case), then a lookup.
        if (other.KeyAt(i) == key) {
            if (!(other.m_entries[i].value == value)) return false;
            continue;
        }
        const JsonValue* theirs = other.Find(key);
        if (theirs == nullptr || !(*theirs == value)) return false;
    }
    return true;
}

}  // namespace TBCore::Utils

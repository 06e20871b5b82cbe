#include "core/json/json_value.h"

#include <bit>
#include <cstring>
#include <functional>

namespace TBCore::Utils {

// ---------------------------------------------------------------- JsonValue

JsonValue::JsonValue(const JsonValue& other) : m_kind(Kind::ABSENT), m_int64(0) { CopyFrom(other); }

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
        case Kind::INT64: return static_cast<double>(m_int64);
        case Kind::FLOAT: return static_cast<double>(m_float);
        case Kind::DOUBLE: return m_double;
        default: return std::nullopt;
    }
}

bool JsonValue::operator==(const JsonValue& other) const {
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

JsonTable::JsonTable(std::initializer_list<Entry> entries) {
    Reserve(entries.size());
    for (const Entry& entry : entries) Set(entry.first, entry.second);
}

std::size_t JsonTable::Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

std::size_t JsonTable::IndexOf(std::string_view key) const {
    if (m_index.empty()) {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i].first == key) return i;
        }
        return NPOS;
    }
    return IndexOf(key, Hash(key));
}

std::size_t JsonTable::IndexOf(std::string_view key, std::size_t hash) const {
    const std::size_t mask = m_index.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        std::uint32_t held = m_index[slot];
        if (held == 0) return NPOS;
        if (m_entries[held - 1].first == key) return held - 1;
    }
}

const JsonValue* JsonTable::Find(std::string_view key) const {
    std::size_t i = IndexOf(key);
    return i == NPOS ? nullptr : &m_entries[i].second;
}

JsonValue* JsonTable::Find(std::string_view key) {
    std::size_t i = IndexOf(key);
    return i == NPOS ? nullptr : &m_entries[i].second;
}

void JsonTable::IndexInsert(std::uint32_t position, std::size_t hash) {
    const std::size_t mask = m_index.size() - 1;
    std::size_t slot = hash & mask;
    while (m_index[slot] != 0) slot = (slot + 1) & mask;
    m_index[slot] = position + 1;
}

void JsonTable::RebuildIndex(std::size_t slotCount) {
    m_index.assign(slotCount, 0);
    for (std::size_t i = 0; i < m_entries.size(); ++i) IndexInsert(static_cast<std::uint32_t>(i), Hash(m_entries[i].first));
}

JsonValue& JsonTable::Append(std::string&& key, std::size_t hash, JsonValue&& value) {
    m_entries.emplace_back(std::move(key), std::move(value));
    const std::size_t count = m_entries.size();
    if (!m_index.empty()) {
        if (count * 2 > m_index.size()) {
            RebuildIndex(m_index.size() * 2);
        } else {
            IndexInsert(static_cast<std::uint32_t>(count - 1), hash);
        }
    } else if (count > INDEX_THRESHOLD) {
        RebuildIndex(64);
    }
    return m_entries.back().second;
}

JsonValue& JsonTable::Set(std::string_view key, JsonValue value) {
    std::size_t hash = m_index.empty() ? 0 : Hash(key);
    std::size_t i = m_index.empty() ? IndexOf(key) : IndexOf(key, hash);
    if (i != NPOS) {
        m_entries[i].second = std::move(value);
        return m_entries[i].second;
    }
    return Append(std::string(key), hash, std::move(value));
}

JsonValue& JsonTable::operator[](std::string_view key) {
    if (JsonValue* found = Find(key)) return *found;
    return Append(std::string(key), m_index.empty() ? 0 : Hash(key), JsonValue());
}

bool JsonTable::Erase(std::string_view key) {
    std::size_t i = IndexOf(key);
    if (i == NPOS) return false;
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
    if (!m_index.empty()) {
        if (m_entries.size() > INDEX_THRESHOLD) {
            RebuildIndex(m_index.size());
        } else {
            m_index.clear();
        }
    }
    return true;
}

void JsonTable::Clear() {
    m_entries.clear();
    m_index.clear();
}

void JsonTable::Reserve(std::size_t count) {
    m_entries.reserve(count);
    if (count > INDEX_THRESHOLD) {
        std::size_t slots = 64;
        while (slots < count * 2) slots *= 2;
        if (slots > m_index.size()) RebuildIndex(slots);
    }
}

bool JsonTable::operator==(const JsonTable& other) const {
    if (m_entries.size() != other.m_entries.size()) return false;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        // Same position first (the usual case), then a lookup.
        if (other.m_entries[i].first == entry.first) {
            if (!(other.m_entries[i].second == entry.second)) return false;
            continue;
        }
        const JsonValue* theirs = other.Find(entry.first);
        if (theirs == nullptr || !(*theirs == entry.second)) return false;
    }
    return true;
}

}  // namespace TBCore::Utils

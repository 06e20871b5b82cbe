#pragma once
// Dynamic value of the JSON text codec and of the save store's tables:
// absent, text, table (insertion-ordered), list, plain array, boolean and the
// four number kinds (32/64-bit integers, 32/64-bit floats).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace TBCore::Utils {

class JsonTable;
class JsonValue;
using JsonList = std::vector<JsonValue>;

class JsonValue {
public:
    enum class Kind : std::uint8_t { ABSENT, TEXT, TABLE, LIST, ARRAY, BOOLEAN, INT32, INT64, FLOAT, DOUBLE };

    JsonValue() noexcept : m_kind(Kind::ABSENT), m_int64(0) {}
    JsonValue(std::nullptr_t) noexcept : JsonValue() {}
    JsonValue(bool value) noexcept : m_kind(Kind::BOOLEAN), m_boolean(value) {}
    JsonValue(int value) noexcept : m_kind(Kind::INT32), m_int32(value) {}
    JsonValue(long value) noexcept : m_kind(Kind::INT64), m_int64(static_cast<std::int64_t>(value)) {}
    JsonValue(long long value) noexcept : m_kind(Kind::INT64), m_int64(static_cast<std::int64_t>(value)) {}
    JsonValue(float value) noexcept : m_kind(Kind::FLOAT), m_float(value) {}
    JsonValue(double value) noexcept : m_kind(Kind::DOUBLE), m_double(value) {}
    JsonValue(std::string value) : m_kind(Kind::TEXT), m_text(std::move(value)) {}
    JsonValue(std::string_view value) : m_kind(Kind::TEXT), m_text(value) {}
    JsonValue(const char* value) : m_kind(Kind::TEXT), m_text(value) {}
    JsonValue(JsonTable table);
    JsonValue(JsonList list);  // a list (use MakeArray for a plain array)

    static JsonValue MakeList(JsonList items = {});
    static JsonValue MakeArray(JsonList items = {});
    static JsonValue MakeTable() { return JsonValue(MakeTableTag{}); }

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept { MoveFrom(other); }
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue() { Destroy(); }

    Kind GetKind() const { return m_kind; }
    bool IsAbsent() const { return m_kind == Kind::ABSENT; }
    bool IsText() const { return m_kind == Kind::TEXT; }
    bool IsTable() const { return m_kind == Kind::TABLE; }
    bool IsList() const { return m_kind == Kind::LIST || m_kind == Kind::ARRAY; }  // list or plain array
    bool IsBoolean() const { return m_kind == Kind::BOOLEAN; }
    bool IsNumber() const { return m_kind >= Kind::INT32; }

    // Access by kind: nothing (or a null pointer) when the value is of another kind.
    const std::string* AsText() const { return m_kind == Kind::TEXT ? &m_text : nullptr; }
    std::string* AsText() { return m_kind == Kind::TEXT ? &m_text : nullptr; }
    const JsonTable* AsTable() const { return m_kind == Kind::TABLE ? m_table : nullptr; }
    JsonTable* AsTable() { return m_kind == Kind::TABLE ? m_table : nullptr; }
    const JsonList* AsList() const { return IsList() ? m_list : nullptr; }
    JsonList* AsList() { return IsList() ? m_list : nullptr; }
    std::optional<bool> AsBoolean() const { return m_kind == Kind::BOOLEAN ? std::optional<bool>(m_boolean) : std::nullopt; }
    std::optional<std::int32_t> AsInt32() const { return m_kind == Kind::INT32 ? std::optional<std::int32_t>(m_int32) : std::nullopt; }
    std::optional<std::int64_t> AsInt64() const { return m_kind == Kind::INT64 ? std::optional<std::int64_t>(m_int64) : std::nullopt; }
    std::optional<float> AsFloat() const { return m_kind == Kind::FLOAT ? std::optional<float>(m_float) : std::nullopt; }
    std::optional<double> AsDouble() const { return m_kind == Kind::DOUBLE ? std::optional<double>(m_double) : std::nullopt; }
    std::optional<double> AsNumber() const;  // any number kind, as a 64-bit float

    // Same kind and same value; floating values are compared by their bits (so a
    // NaN equals itself and 0 differs from -0), tables regardless of member order.
    bool operator==(const JsonValue& other) const;

    static const char* KindName(Kind kind);

private:
    struct MakeTableTag {};
    explicit JsonValue(MakeTableTag);
    void Destroy() noexcept;
    void MoveFrom(JsonValue& other) noexcept;
    void CopyFrom(const JsonValue& other);

    Kind m_kind;
    union {
        bool m_boolean;
        std::int32_t m_int32;
        std::int64_t m_int64;
        float m_float;
        double m_double;
        std::string m_text;
        JsonTable* m_table;  // owned
        JsonList* m_list;    // owned (list and plain array)
    };
};

// String keys to values. Enumeration follows insertion order; replacing a value
// keeps its place. The keys are kept back to back in one buffer; lookups are
// linear while the table is small and go through a hash index once it grows.
class JsonTable {
    struct Slot {
        std::uint32_t keyOffset;
        std::uint32_t keyLength;
        JsonValue value;
    };

public:
    // What enumeration yields: the key and the value, valid until the table changes.
    struct Entry {
        std::string_view first;
        const JsonValue& second;
    };

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using reference = Entry;
        struct pointer {
            Entry entry;
            const Entry* operator->() const { return &entry; }
        };
        const_iterator() = default;
        Entry operator*() const { return m_table->EntryAt(m_position); }
        pointer operator->() const { return pointer{**this}; }
        const_iterator& operator++() {
            ++m_position;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++m_position;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_position == other.m_position; }

    private:
        friend class JsonTable;
        const_iterator(const JsonTable* table, std::size_t position) : m_table(table), m_position(position) {}
        const JsonTable* m_table = nullptr;
        std::size_t m_position = 0;
    };

    JsonTable() = default;
    JsonTable(std::initializer_list<std::pair<std::string_view, JsonValue>> entries);
    JsonTable(const JsonTable&) = default;
    JsonTable(JsonTable&&) noexcept = default;
    JsonTable& operator=(const JsonTable&) = default;
    JsonTable& operator=(JsonTable&&) noexcept = default;

    std::size_t Size() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_entries.size()); }
    Entry EntryAt(std::size_t position) const { return Entry{KeyAt(position), m_entries[position].value}; }

    const JsonValue* Find(std::string_view key) const;
    JsonValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return IndexOf(key) != NPOS; }

    // Adds the key at the end, or replaces the value of an existing key in place.
    JsonValue& Set(std::string_view key, JsonValue value);
    JsonValue& operator[](std::string_view key);  // adds an absent value when missing
    bool Erase(std::string_view key);              // true when the key was there
    void Clear();
    void Reserve(std::size_t count, std::size_t keyBytes = 0);

    bool operator==(const JsonTable& other) const;  // same keys with equal values, in any order

    // Fast filling for readers: entries are appended without lookups, and the
    // table made from them settles repeated keys as Set would (the first place,
    // the last value).
    class Builder {
    public:
        std::size_t Size() const { return m_slots.size(); }
        void Add(std::string_view key, JsonValue&& value);
        // The table of the entries from position first on, which leave the builder.
        JsonTable Take(std::size_t first);

    private:
        std::string m_keys;
        std::vector<Slot> m_slots;
    };

private:
    static constexpr std::size_t NPOS = static_cast<std::size_t>(-1);
    static constexpr std::size_t INDEX_THRESHOLD = 12;  // entries kept without a hash index

    std::string_view KeyAt(std::size_t position) const {
        return std::string_view(m_keys.data() + m_entries[position].keyOffset, m_entries[position].keyLength);
    }
    std::size_t IndexOf(std::string_view key) const;
    std::size_t IndexOf(std::string_view key, std::uint64_t hash) const;
    JsonValue& Append(std::string_view key, std::uint64_t hash, JsonValue&& value);
    void RebuildIndex(std::size_t slotCount, std::size_t erasedPosition);
    void IndexInsert(std::uint32_t position, std::uint64_t tag);
    void CompactKeys();
    void SettleRepeatedKeys();
    static std::uint32_t CheckedKeyOffset(std::size_t offset);
    static std::uint64_t Hash(std::string_view key);

    std::string m_keys;                  // every key, back to back (erased ones until compacted)
    std::size_t m_erasedKeyBytes = 0;
    std::vector<Slot> m_entries;
    std::vector<std::uint64_t> m_index;  // open addressing: hash tag << 32 | (entry position + 1); 0 = free
};

// --- inline parts that need JsonTable complete ---

inline JsonValue::JsonValue(JsonTable table) : m_kind(Kind::TABLE), m_table(new JsonTable(std::move(table))) {}
inline JsonValue::JsonValue(MakeTableTag) : m_kind(Kind::TABLE), m_table(new JsonTable()) {}
inline JsonValue::JsonValue(JsonList list) : m_kind(Kind::LIST), m_list(new JsonList(std::move(list))) {}

inline JsonValue JsonValue::MakeList(JsonList items) { return JsonValue(std::move(items)); }
inline JsonValue JsonValue::MakeArray(JsonList items) {
    JsonValue value(std::move(items));
    value.m_kind = Kind::ARRAY;
    return value;
}

inline void JsonValue::Destroy() noexcept {
    switch (m_kind) {
        case Kind::TEXT: m_text.~basic_string(); break;
        case Kind::TABLE: delete m_table; break;
        case Kind::LIST:
        case Kind::ARRAY: delete m_list; break;
        default: break;
    }
    m_kind = Kind::ABSENT;
}

inline void JsonValue::MoveFrom(JsonValue& other) noexcept {
    m_kind = other.m_kind;
    switch (m_kind) {
        case Kind::TEXT:
            new (&m_text) std::string(std::move(other.m_text));
            other.m_text.~basic_string();
            break;
        case Kind::TABLE: m_table = other.m_table; break;
        case Kind::LIST:
        case Kind::ARRAY: m_list = other.m_list; break;
        case Kind::BOOLEAN: m_boolean = other.m_boolean; break;
        case Kind::INT32: m_int32 = other.m_int32; break;
        case Kind::INT64: m_int64 = other.m_int64; break;
        case Kind::FLOAT: m_float = other.m_float; break;
        case Kind::DOUBLE: m_double = other.m_double; break;
        case Kind::ABSENT: m_int64 = 0; break;
    }
    other.m_kind = Kind::ABSENT;
}

inline JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    if (this != &other) {
        JsonValue held(std::move(other));  // other may live inside this value
        Destroy();
        MoveFrom(held);
    }
    return *this;
}

inline JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        JsonValue copy(other);
        Destroy();
        MoveFrom(copy);
    }
    return *this;
}

}  // namespace TBCore::Utils

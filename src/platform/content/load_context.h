#pragma once
// State of one content file being loaded: ids, deferred references and the problems found.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/pool_allocator.h"
#include "platform/scene/object.h"

namespace engine {

class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    void Error(std::string_view message);          // logs "file: object: field: message" and counts it
    void ErrorOnce(std::string_view message);      // the same, only the first time this message comes in this file
    void Warning(std::string_view message);        // a doubtful but allowed value: logged, not counted as a problem
    int errorCount() const { return m_errors; }
    const std::string& file() const { return m_file; }
    void setObject(std::string path) { m_object = std::move(path); }
    const std::string& object() const { return m_object; }
    void setField(std::string field) { m_field = std::move(field); }

    void RegisterId(const std::string& id, Object* target);  // "#id" targets of this file
    Object* FindId(std::string_view id) const;
    void Defer(std::function<void()> fixup);                  // runs once every object of the file exists
    void RunDeferred();

    // Resolves "#id", "res:Path" or "asset:path" to an object (reports a problem and gives null when it cannot).
    Object* Resolve(const std::string& text);

private:
    std::string Where() const;
    std::string m_file, m_object, m_field;
    int m_errors = 0;
    std::vector<std::string> m_once;
    std::unordered_map<std::string, Object*> m_ids;
    std::vector<std::function<void()>> m_deferred;
};

// Maps originals to copies while Instantiate copies field values. A flat list, sorted on the first
// look-up (copying maps everything first, then looks up), in recycled storage: copying a small
// tree asks the heap for nothing.
class CopyContext {
public:
    void Map(const Object* original, Object* copy);  // a later mapping of the same original wins
    Object* Remap(Object* original) const;           // the copy when the original was copied, else the original

private:
    struct Entry {
        const Object* original;
        Object* copy;
        size_t order;  // when mapped
    };
    mutable std::vector<Entry, PoolAllocator<Entry>> m_entries;
    mutable bool m_sorted = true;
};

}  // namespace engine

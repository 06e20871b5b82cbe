/*
 * Answers permission queries from an in-memory map, with no system call or dialog. A request
 * writes the preset answer into that map, where later queries find it.
 */
#include "platform/device/permissions.h"

#include <map>

#include "platform/runtime/log.h"

namespace engine {
namespace {

std::map<std::string, bool> g_state;  // absent: granted
std::vector<std::string> g_requests;
bool g_answer = true;

}  // namespace

bool Permissions::HasUserAuthorizedPermission(const std::string& name) {
    auto it = g_state.find(name);
    return it == g_state.end() || it->second;
}

void Permissions::RequestUserPermission(const std::string& name) {
    if (name.empty()) {
        Log::Error("Permissions: a request needs a permission name");
        return;
    }
    g_requests.push_back(name);
    // Overwrites any earlier state for this name; changing g_answer later does not alter entries
    // already stored.
    g_state[name] = g_answer;
}

const std::vector<std::string>& Permissions::requests() { return g_requests; }

void Permissions::SetAuthorizedForTests(const std::string& name, bool granted) { g_state[name] = granted; }
void Permissions::SetRequestAnswerForTests(bool grant) { g_answer = grant; }

void Permissions::Reset() {
    g_state.clear();
    g_requests.clear();
    g_answer = true;
}

}  // namespace engine

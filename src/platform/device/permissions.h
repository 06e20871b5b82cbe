#pragma once
// Permissions: runtime permissions such as "android.permission.WRITE_EXTERNAL_STORAGE".
// The desktop grants everything unless a test says otherwise; every request is recorded.
#include <string>
#include <vector>

namespace engine {

class Permissions {
public:
    static bool HasUserAuthorizedPermission(const std::string& name);
    static void RequestUserPermission(const std::string& name);   // recorded; the answer (grant by default) is kept
    static const std::vector<std::string>& requests();            // names asked for, in order

    static void SetAuthorizedForTests(const std::string& name, bool granted);
    static void SetRequestAnswerForTests(bool grant);             // what the user answers from now on
    static void Reset();                                          // everything granted, no requests
};

}  // namespace engine

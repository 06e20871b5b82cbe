#pragma once
// Private to the GL backend: the GL function table (GLEW) and its loading.
#include <GL/glew.h>

namespace engine {

class GlApi {
public:
    static bool Load();                    // after a context is current; false (one error line) when GL is unusable
    static bool CheckErrors(const char* where);  // logs and clears pending GL errors; true when there were none
};

}  // namespace engine

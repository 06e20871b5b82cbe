# Every top folder of src/ is one static library built from all its sources.
# Types register themselves from static initialisers, so executables link the
# libraries whole (beltdrop_link_all) to keep those initialisers.
set(BELTDROP_LIBRARIES platform core audio haptics user_interface gameplay_kit game)

function(beltdrop_library name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_link_libraries(${name} PUBLIC ${ARGN})
  beltdrop_precompile(${name})
endfunction()

# The heavy headers that nearly every file includes, compiled once per target.
function(beltdrop_precompile target)
  target_precompile_headers(${target} PRIVATE
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h>
    <functional> <memory> <string> <vector> <unordered_map>)
endfunction()

function(beltdrop_link_all target)
  beltdrop_link_whole(${target} ${BELTDROP_LIBRARIES})
endfunction()

function(beltdrop_link_whole target)
  # The archives are named whole on the link line (ahead of everything) and linked
  # normally as well, which brings their own dependencies in the right order.
  set(files)
  foreach(lib IN LISTS ARGN)
    list(APPEND files $<TARGET_FILE:${lib}>)
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
endfunction()

# Test programs compile their files a few at a time in one unit (far less repeated template
# work). Files share one unit, so two helpers of one name in two files' anonymous namespaces
# clash: rename one, or list the file among those tests/CMakeLists.txt compiles alone.
# -DBELTDROP_UNITY=OFF compiles every file alone.
option(BELTDROP_UNITY "Compile the test programs in batches of files" ON)
function(beltdrop_unity target)
  if(NOT BELTDROP_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
  # A fixture in a file's anonymous namespace is fine in a batch too: no warning for it.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

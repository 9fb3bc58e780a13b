# kb_target_defaults(<target>): the project's warning set and include root.
function(kb_target_defaults target)
  # No -Wnull-dereference: with optimisation GCC 12 reports dozens of paths through inlined
  # handles that cannot happen, so an optimised build would never be warning-free.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wold-style-cast -Woverloaded-virtual -Wimplicit-fallthrough)
  if(KB_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# kb_library(<name> SOURCES ... [DEPS ...]): one static library per facility or game subsystem.
function(kb_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  kb_target_defaults(${name})
  set_property(GLOBAL APPEND PROPERTY KB_LIBRARIES ${name})
endfunction()

# kb_test(<area> [LABELS ...] [ENVIRONMENT ...] SOURCES ... DEPS ...): one GoogleTest program per
# area, its tests labelled <area> plus any extra LABELS (an area that belongs to a wider group,
# e.g. `core`), run with the asset root, a bake cache inside the build tree (tests leave the
# user's own cache alone) and any extra ENVIRONMENT entries.
function(kb_test area)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT;LABELS" ${ARGN})
  set(exe kb_tests_${area})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS} kb_testing GTest::gtest GTest::gmock)
  kb_target_defaults(${exe})
  add_dependencies(${exe} kb_assets)
  include(GoogleTest)
  gtest_discover_tests(${exe} WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60)
  # Discovery passes its properties on as a flat list, which splits lists of labels and
  # environment entries: a script CTest runs once the discovered tests are known sets them.
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_properties.cmake)
  file(WRITE ${script} "if(DEFINED ${exe}_TESTS)\n"
    "  set_tests_properties(\${${exe}_TESTS} PROPERTIES\n"
    "    LABELS \"${area};${ARG_LABELS}\"\n"
    "    ENVIRONMENT \"KERBSIDE_ASSETS=${KB_ASSETS_DIR};XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache;${ARG_ENVIRONMENT}\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()

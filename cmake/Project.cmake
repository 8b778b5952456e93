# Shared build helpers: warnings, sanitizers, and the one-call declarations of
# engine modules, test suites and benchmarks.

function(ds_configure_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                                           -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
  else()
    target_compile_options(${target} PRIVATE -Wshadow-uncaptured-local)
  endif()
  if(DS_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(DS_UNITY)
    ds_unity_build(${target})
  endif()
endfunction()

# Unity builds (DS_UNITY, on in the CI presets) compile a target's sources in batches, which cuts a
# clean build to well under half its time. A source that cannot share a batch is compiled alone: it
# defines a file-local name that another file of its target defines too, it brings a header-only
# library's implementation, or it replaces the global allocator.
set(DS_UNITY_ALONE
    "/platform/window/GltfMesh\\.cpp$"
    "/platform/window/internal/StbImplementation\\.cpp$"
    "/platform/input/InputSystem\\.cpp$"
    "/platform/navigation/NavCrowd\\.cpp$"
    "/platform/navigation/NavMeshSourceMesh\\.cpp$"
    "/Game/SelectionSystem/ValueSelector\\.cpp$"
    "/Game/UI/UIFollowAnimation\\.cpp$"
    "/tests/support/AllocationCounter\\.cpp$"
    "/bench/support/AllocationCounter\\.cpp$"
    "/tests/Game/Combat/CombatTargetTest\\.cpp$"
    "/tests/Game/Content/ProjectContentTest\\.cpp$"
    "/tests/Game/Dependencies/NavigationDependencyTest\\.cpp$"
    "/tests/Game/Dependencies/PhysicsDependencyTest\\.cpp$"
    "/tests/Game/Events/TimedEventsContentTest\\.cpp$"
    "/tests/platform/clock/WallClockTest\\.cpp$"
    "/tests/platform/culture/NumberTextTest\\.cpp$"
    CACHE INTERNAL "")

function(ds_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    foreach(pattern IN LISTS DS_UNITY_ALONE)
      if(source MATCHES "${pattern}")
        set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

if(DS_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ds_add_module(<name> [DEPS public-targets...] [LIBS private-libs...])
# Declares platform_<name> (alias platform::<name>) from every .cpp in the calling folder.
function(ds_add_module name)
  cmake_parse_arguments(M "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(platform_${name} STATIC ${sources})
  add_library(platform::${name} ALIAS platform_${name})
  target_include_directories(platform_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(platform_${name} PUBLIC ${M_DEPS} PRIVATE ${M_LIBS})
  ds_configure_target(platform_${name})
endfunction()

# ds_add_test_suite(<name> DIR <folder> LIBS <targets...>)
# One GoogleTest executable per folder of tests/; every TEST becomes a ctest case labelled with the
# suite's name (ctest -L test_platform_content).
function(ds_add_test_suite name)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_LIBS} ds_test_support GTest::gmock GTest::gtest_main)
  ds_configure_target(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES ENVIRONMENT "DS_SOURCE_DIR=${PROJECT_SOURCE_DIR}" LABELS ${name})
endfunction()

# ds_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(ds_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} ds_bench_support benchmark::benchmark)
  ds_configure_target(${name})
endfunction()

# Shared build rules: warnings as errors, sanitizers, one library per source folder.

set(HS_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
set(HS_SANITIZE_FLAGS)
if(HILLSHOT_SANITIZE)
  set(HS_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
elseif(HILLSHOT_TSAN)
  set(HS_SANITIZE_FLAGS -fsanitize=thread)
elseif(HILLSHOT_FUZZ)
  # Coverage for the fuzzer in every library, and the sanitizers that turn silent faults into findings.
  # clang 14 cannot place coverage counters in coroutines ("cannot represent a difference across
  # sections"), so the files that hold coroutines are left out of the coverage.
  file(GLOB_RECURSE hs_sources ${PROJECT_SOURCE_DIR}/*.cpp)
  list(FILTER hs_sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/build/")
  set(hs_ignore "")
  foreach(source ${hs_sources})
    file(STRINGS ${source} coroutine REGEX "co_await|co_return|co_yield" LIMIT_COUNT 1)
    if(coroutine)
      # Matched from the end: the compiler cache may hand the compiler a relative path.
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
      string(APPEND hs_ignore "src:*${relative}\n")
    endif()
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/coverage-ignore.txt "${hs_ignore}")
  set(HS_SANITIZE_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer -fsanitize-coverage-ignorelist=${PROJECT_BINARY_DIR}/coverage-ignore.txt)
endif()
add_compile_options(${HS_SANITIZE_FLAGS})
# HS_ASSERT checks internal invariants in Debug and the sanitizer builds only.
if(HILLSHOT_SANITIZE OR HILLSHOT_TSAN)
  add_compile_definitions(HS_ASSERTS)
else()
  add_compile_definitions($<$<CONFIG:Debug>:HS_ASSERTS>)
endif()
add_link_options(${HS_SANITIZE_FLAGS})
# A library named on the link line but never called is not loaded at every start.
add_link_options(-Wl,--as-needed -Wl,-z,pack-relative-relocs)
# No contraction of a*b+c into fma: single-precision money and physics sums must match the written order.
add_compile_options(-ffp-contract=off)

set(HS_ALL_LIBRARIES "" CACHE INTERNAL "")
set(HS_LIBRARY_FOLDERS "" CACHE INTERNAL "")

function(hs_warnings target)
  target_compile_options(${target} PRIVATE ${HS_WARNINGS})
endfunction()

# hs_library(name folder deps...): every .cpp under the folder (recursively) forms one static library.
function(hs_library name folder)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder})
    return()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  # Libraries are declared lowest first, so every dependency is a target already: any other name is a
  # typo or a library declared too late, and linking it by name would only fail (or not) at link time.
  set(deps ${ARGN})
  foreach(dep ${deps})
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "hs_library(${name}): dependency '${dep}' is not a target (declare it before ${name})")
    endif()
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${deps})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
  if(sources)
    hs_warnings(${name})
  endif()
  set(HS_ALL_LIBRARIES ${HS_ALL_LIBRARIES} ${name} CACHE INTERNAL "")
  set(HS_LIBRARY_FOLDERS ${HS_LIBRARY_FOLDERS} "${name}=${folder}" CACHE INTERNAL "")
endfunction()

# hs_test(name folder deps...): one GoogleTest executable per test folder.
function(hs_test name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  hs_warnings(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "HS_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

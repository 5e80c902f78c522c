# Each layer sees only the headers it may include: the engine its own and the engine API; the
# game its own folders and the engine API, never the engine's inside. Each layer's folders are
# linked into an include root of its own in the build tree; the app, tests and benchmarks see
# the whole source tree.
set(SHOPKEEP_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# shopkeep_stage(LAYER FOLDER): makes FOLDER of the source tree includable from LAYER's root.
function(shopkeep_stage layer folder)
  file(MAKE_DIRECTORY ${SHOPKEEP_INCLUDE_ROOT}/${layer})
  if(NOT EXISTS ${SHOPKEEP_INCLUDE_ROOT}/${layer}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${SHOPKEEP_INCLUDE_ROOT}/${layer}/${folder}
         SYMBOLIC)
  endif()
endfunction()
shopkeep_stage(interface engine_interface)
shopkeep_stage(engine engine)

# shopkeep_module(NAME SOURCES... [DEPS targets...]): a static library of the engine or the game,
# by the folder it is declared in.
function(shopkeep_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^engine/")
    target_include_directories(${name} PUBLIC ${SHOPKEEP_INCLUDE_ROOT}/interface
                               PRIVATE ${SHOPKEEP_INCLUDE_ROOT}/engine)
  else()
    string(REGEX REPLACE "/.*" "" top ${folder})
    shopkeep_stage(game ${top})
    target_include_directories(${name} PUBLIC ${SHOPKEEP_INCLUDE_ROOT}/interface
                                              ${SHOPKEEP_INCLUDE_ROOT}/game)
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(${name} PUBLIC SHOPKEEP_ASSETS_DIR="${SHOPKEEP_ASSETS_DIR}")
endfunction()

# Seconds a test may take; sanitized, the tests that play an hour of game time take minutes.
if(SHOPKEEP_SANITIZE)
  set(SHOPKEEP_TEST_TIMEOUT 1200)
else()
  set(SHOPKEEP_TEST_TIMEOUT 300)
endif()

# The sanitized tests' environment: LeakSanitizer's suppressions (tools/lsan.supp: leaks of
# system libraries, never of ours), and Mesa's software GL driver loaded from the start. The leak
# check runs at exit, after the window has closed and the GL library has unloaded its driver: what
# the driver's globals held then reads as leaked, from code no longer mapped, which no suppression
# can name (its addresses are put down to whatever is mapped there now). Kept loaded, the driver
# keeps its memory reachable. ASan, which otherwise insists on being loaded first, is told not to.
set(SHOPKEEP_TEST_ENVIRONMENT "")
if(SHOPKEEP_SANITIZE)
  find_file(SHOPKEEP_GL_DRIVER swrast_dri.so
            PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri /usr/lib64/dri /usr/lib/dri
            NO_DEFAULT_PATH DOC "Mesa's software GL driver, kept loaded in the sanitized tests")
  set(SHOPKEEP_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp")
  if(SHOPKEEP_GL_DRIVER)
    list(APPEND SHOPKEEP_TEST_ENVIRONMENT "LD_PRELOAD=${SHOPKEEP_GL_DRIVER}"
         "ASAN_OPTIONS=verify_asan_link_order=0")
  else()
    message(WARNING "No swrast_dri.so: the sanitized tests that open a GL context will report "
                    "memory of the GL driver as leaked")
  endif()
endif()

# shopkeep_tests(NAME DEPS...): every .cpp of the calling folder as one GoogleTest program.
function(shopkeep_tests name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE SHOPKEEP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             SHOPKEEP_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                             SHOPKEEP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The sanitized environment comes through `env`, run before each test (and its listing) as
  # an emulator would be: a list of variables does not survive gtest_discover_tests' PROPERTIES.
  if(SHOPKEEP_TEST_ENVIRONMENT)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
                                             "env;${SHOPKEEP_TEST_ENVIRONMENT}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT ${SHOPKEEP_TEST_TIMEOUT})
endfunction()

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
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

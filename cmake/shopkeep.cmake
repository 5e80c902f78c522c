# shopkeep_module(NAME SOURCES... [DEPS targets...]): a static library of the engine or the game.
function(shopkeep_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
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
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE SHOPKEEP_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
                                             SHOPKEEP_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                             SHOPKEEP_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# The browser build's libraries, under the names the native build finds them by: SDL2, SDL2_mixer,
# Bullet, Recast/Detour and SQLite built with Emscripten by tools/web_libs.sh (SHOPKEEP_WEB_LIBS,
# its install prefix); the header-only ones (fmt, GLM, nlohmann-json, stb) from Debian's headers;
# OpenGL ES 3 from Emscripten's WebGL 2.
set(SHOPKEEP_WEB_LIBS "" CACHE PATH "Install prefix of the libraries tools/web_libs.sh built")
if(NOT EXISTS "${SHOPKEEP_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "SHOPKEEP_WEB_LIBS ('${SHOPKEEP_WEB_LIBS}') holds no libraries built for the "
                      "browser: build with tools/web.sh, which makes them")
endif()
set(web_lib ${SHOPKEEP_WEB_LIBS}/lib)
set(web_include ${SHOPKEEP_WEB_LIBS}/include)

# Debian's header-only libraries, each folder alone: /usr/include as a whole would bring the
# host's C library headers in.
set(web_headers ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder fmt glm nlohmann stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: tools/web.sh installs its package")
  endif()
  if(NOT EXISTS ${web_headers}/${folder})
    file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
  endif()
endforeach()

function(web_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                           INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
endfunction()

web_library(Threads::Threads)  # one thread: a page has more only when cross-origin isolated
web_library(SQLite::SQLite3 LIBS ${web_lib}/libsqlite3.a INCLUDES ${web_include})
web_library(SDL2::SDL2 LIBS ${web_lib}/libSDL2.a INCLUDES "${web_include};${web_include}/SDL2")
web_library(PkgConfig::SDL2_MIXER LIBS ${web_lib}/libSDL2_mixer.a INCLUDES ${web_include}/SDL2)
web_library(PkgConfig::EPOXY INCLUDES ${CMAKE_SOURCE_DIR}/cmake/web)
web_library(fmt::fmt INCLUDES ${web_headers} DEFINES FMT_HEADER_ONLY)
web_library(glm::glm INCLUDES ${web_headers})
web_library(nlohmann_json::nlohmann_json INCLUDES ${web_headers})
add_library(web_stb STATIC ${CMAKE_SOURCE_DIR}/cmake/web/stb.c)
target_include_directories(web_stb PUBLIC ${web_headers}/stb)
target_compile_options(web_stb PRIVATE -w)  # not our code
add_library(PkgConfig::STB ALIAS web_stb)

set(BULLET_INCLUDE_DIRS ${web_include}/bullet)
set(BULLET_LIBRARIES ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
                     ${web_lib}/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${web_include}/recastnavigation CACHE PATH "")
set(RECAST_LIBRARY ${web_lib}/libRecast.a CACHE FILEPATH "")
set(DETOUR_LIBRARY ${web_lib}/libDetour.a CACHE FILEPATH "")
set(DETOUR_CROWD_LIBRARY ${web_lib}/libDetourCrowd.a CACHE FILEPATH "")

# What Emscripten's libc++ (13) lacks of C++20: <coroutine> and the float overloads of <charconv>
# (cmake/web/std/). Coroutines hand over to each other by tail calls, a WebAssembly feature every
# current browser has (Chrome 112, Firefox 121, Safari 18.2).
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web/std)
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# C++ exceptions caught as natively (a routine's exception is logged, not the end of the page).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

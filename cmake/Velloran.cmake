# Helpers shared by every target of the project.

set(VELLORAN_WARNINGS -Wall -Wextra -Wshadow -Werror)
# g++ 12 at -O3 reports -Wrestrict falsely inside std::string's own code ("literal" + std::string).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VELLORAN_WARNINGS -Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # typeid(*entity) is the framework's way to name an object's exact class.
  list(APPEND VELLORAN_WARNINGS -Wno-potentially-evaluated-expression)
endif()

# velloran_add_layer(name deps...): one static library from every .cpp below the
# layer's folder.
function(velloran_add_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${name}/*.cpp)
  # The desktop backend is a target of its own (velloran_desktop), so the layer needs no SDL.
  list(FILTER sources EXCLUDE REGEX "/platform/desktop/")
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(velloran_${name} STATIC ${sources})
  target_include_directories(velloran_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(velloran_${name} PRIVATE ${VELLORAN_WARNINGS})
  foreach(dep IN LISTS ARGN)
    target_link_libraries(velloran_${name} PUBLIC velloran_${dep})
  endforeach()
endfunction()

# velloran_add_executable(name sources... LIBS libs...)
function(velloran_add_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VELLORAN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

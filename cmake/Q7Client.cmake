# q7_area_library(<area> [DEPS lib...] [WIN_LIBS lib...] [CORE_DEPS lib...])
# One library per client area, from the area folder's sources:
#   core/*.cpp  platform-free code, built in every build;
#   *.cpp       the Windows classes.
# Windows builds make q7client_<area> (core and Windows sources); the host build makes
# q7core_<area> (core only) when the area has core sources.
function(q7_area_library area)
  cmake_parse_arguments(A "" "" "DEPS;WIN_LIBS;CORE_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB core_sources CONFIGURE_DEPENDS ${dir}/core/*.cpp)
  if(Q7_WINDOWS)
    file(GLOB win_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT core_sources AND NOT win_sources)
      return()
    endif()
    add_library(q7client_${area} STATIC ${core_sources} ${win_sources})
    target_include_directories(q7client_${area} PUBLIC ${dir} ${dir}/core)
    target_link_libraries(q7client_${area} PUBLIC ${A_DEPS} KestalBaseA ${A_WIN_LIBS})
  elseif(core_sources)
    add_library(q7core_${area} STATIC ${core_sources})
    target_include_directories(q7core_${area} PUBLIC ${dir}/core)
    target_link_libraries(q7core_${area} PUBLIC ${A_CORE_DEPS} kestal_core)
  endif()
endfunction()

# q7_area_tests(<area> [WIN_LIBS lib...] [HOST_LIBS lib...])
# The area's test programs, from tests/<area>/core/*.cpp (both builds) and
# tests/<area>/win/*.cpp (Windows builds only).
function(q7_area_tests area)
  cmake_parse_arguments(T "" "" "WIN_LIBS;HOST_LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB core_tests CONFIGURE_DEPENDS ${dir}/core/*.cpp)
  if(Q7_WINDOWS)
    file(GLOB win_tests CONFIGURE_DEPENDS ${dir}/win/*.cpp)
    if(core_tests OR win_tests)
      q7_add_test_program(${area} SOURCES ${core_tests} ${win_tests} LIBS ${T_WIN_LIBS})
      target_include_directories(${area}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    endif()
  elseif(core_tests)
    q7_add_test_program(${area} SOURCES ${core_tests} LIBS ${T_HOST_LIBS})
    target_include_directories(host_${area}_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  endif()
endfunction()

# q7_room_library(<area> <room> [DEPS lib...] [WIN_LIBS lib...] [CORE_DEPS lib...])
# One library per room (sub-folder) of an area that is split into rooms, from the room
# folder's sources:
#   core/*.cpp  platform-free code: q7core_<area>_<room>, built in every build and linking
#               CORE_DEPS (other rooms' cores);
#   *.cpp       the Windows classes: q7client_<area>_<room> (Windows builds), linking the
#               room's core, DEPS and the system libraries WIN_LIBS.
# Both include the room folder and its core/ publicly.
function(q7_room_library area room)
  cmake_parse_arguments(A "" "" "DEPS;WIN_LIBS;CORE_DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB core_sources CONFIGURE_DEPENDS ${dir}/core/*.cpp)
  set(core q7core_${area}_${room})
  if(core_sources)
    add_library(${core} STATIC ${core_sources})
    target_include_directories(${core} PUBLIC ${dir}/core)
    if(Q7_WINDOWS)
      target_link_libraries(${core} PUBLIC ${A_CORE_DEPS} KestalBaseA)
    else()
      target_link_libraries(${core} PUBLIC ${A_CORE_DEPS} kestal_core)
    endif()
  endif()
  if(NOT Q7_WINDOWS)
    return()
  endif()
  file(GLOB win_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(win q7client_${area}_${room})
  if(win_sources)
    add_library(${win} STATIC ${win_sources})
    set(scope PUBLIC)
  else()
    add_library(${win} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${win} ${scope} ${dir})
  if(core_sources)
    target_link_libraries(${win} ${scope} ${core})
  endif()
  target_link_libraries(${win} ${scope} ${A_DEPS} KestalBaseA ${A_WIN_LIBS})
endfunction()

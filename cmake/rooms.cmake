# The game's rooms: each folder of src/ (but the engine's) builds as its own
# libraries. A room declares the rooms below it that it uses; its main library,
# velkor_<room>, links theirs, and the build stops at an include of a room that the
# folder does not use, directly or through a room it uses.

# velkor_room(ROOM [USES ROOM...]): a room, declared after the rooms it uses.
function(velkor_room room)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  get_property(rooms GLOBAL PROPERTY VELKOR_ROOMS)
  set(reach ${ARG_USES})
  foreach(used IN LISTS ARG_USES)
    if(NOT used IN_LIST rooms)
      message(FATAL_ERROR "room ${room} uses ${used}, which is not declared before it")
    endif()
    get_property(below GLOBAL PROPERTY VELKOR_ROOM_REACH_${used})
    list(APPEND reach ${below})
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL APPEND PROPERTY VELKOR_ROOMS ${room})
  set_property(GLOBAL PROPERTY VELKOR_ROOM_USES_${room} ${ARG_USES})
  set_property(GLOBAL PROPERTY VELKOR_ROOM_REACH_${room} ${reach})
endfunction()

# velkor_room_library(ROOM SOURCES ... [LINKS ...]): the room's main library,
# velkor_<room>, linking the rooms it uses and the libraries named.
function(velkor_room_library room)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(velkor_${room} STATIC ${ARG_SOURCES})
  get_property(uses GLOBAL PROPERTY VELKOR_ROOM_USES_${room})
  foreach(used IN LISTS uses)
    target_link_libraries(velkor_${room} PUBLIC velkor_${used})
  endforeach()
  target_link_libraries(velkor_${room} PUBLIC ${ARG_LINKS})
  add_dependencies(velkor_${room} velkor_rooms_checked)
endfunction()

# velkor_check_rooms(): after every room is declared, the check that each build runs
# before the game's libraries.
function(velkor_check_rooms)
  get_property(rooms GLOBAL PROPERTY VELKOR_ROOMS)
  set(arguments "")
  set(sources "")
  foreach(room IN LISTS rooms)
    get_property(reach GLOBAL PROPERTY VELKOR_ROOM_REACH_${room})
    string(REPLACE ";" "," reach "${reach}")
    list(APPEND arguments "-DREACH_${room}=${reach}")
    file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/src/${room}/*.h ${PROJECT_SOURCE_DIR}/src/${room}/*.cpp)
    list(APPEND sources ${files})
  endforeach()
  string(REPLACE ";" "," roomList "${rooms}")
  set(stamp ${CMAKE_BINARY_DIR}/rooms_checked.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src -DROOMS=${roomList} ${arguments}
            -P ${PROJECT_SOURCE_DIR}/cmake/check_rooms.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/check_rooms.cmake
    COMMENT "Checking that the game's includes run down to rooms they use"
    VERBATIM)
  add_custom_target(velkor_rooms_checked DEPENDS ${stamp})
endfunction()

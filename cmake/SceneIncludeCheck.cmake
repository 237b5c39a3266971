# Fails when a source file of one game/ library includes the scene header
# (game/<library>/<name>_scene.h) of another, or names a scene class declared
# there (qualified, as in camp::CampScene, or declared ahead, as in
# "class CampScene;"): a scene reaches the others only through the game
# context, and the application's flow alone knows them all.
# The configure step includes this file, which checks the tree once and adds
# the target scene_include_check to every build: it runs the same check as a
# script whenever a file of game/ has changed. Tests run the script too:
#   cmake -DSOURCE_ROOT=<folder holding game/> -P SceneIncludeCheck.cmake
function(check_scene_includes root)
  file(GLOB_RECURSE sources RELATIVE ${root}/game ${root}/game/*.cpp ${root}/game/*.h)
  list(SORT sources)
  # The scene classes, by the library whose scene headers declare them.
  set(scene_classes "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^([^/]+)/[A-Za-z0-9_]+_scene\\.h$")
      set(owner ${CMAKE_MATCH_1})
      file(STRINGS ${root}/game/${source} declarations REGEX "^[ \t]*class[ \t]+[A-Za-z0-9_]+Scene[^;]*$")
      foreach(line IN LISTS declarations)
        string(REGEX REPLACE "^[ \t]*class[ \t]+([A-Za-z0-9_]+Scene).*" "\\1" name "${line}")
        list(APPEND scene_classes "${owner}:${name}")
      endforeach()
    endif()
  endforeach()
  set(faults "")
  foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" library ${source})
    file(STRINGS ${root}/game/${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "game/([A-Za-z0-9_]+)/[A-Za-z0-9_]+_scene\\.h" AND NOT CMAKE_MATCH_1 STREQUAL library)
        string(APPEND faults "  game/${source} includes ${CMAKE_MATCH_0}\n")
      endif()
    endforeach()
    file(READ ${root}/game/${source} text)
    foreach(entry IN LISTS scene_classes)
      string(REPLACE ":" ";" entry "${entry}")
      list(GET entry 0 owner)
      list(GET entry 1 name)
      if(NOT owner STREQUAL library AND text MATCHES "(::${name}|class[ \t]+${name}[ \t]*;)([^A-Za-z0-9_]|$)")
        string(APPEND faults "  game/${source} names ${name} of game/${owner}\n")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "A game library reaches the scene of another:\n${faults}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  check_scene_includes(${SOURCE_ROOT})
  return()
endif()

check_scene_includes(${PROJECT_SOURCE_DIR})
# The stamp is written only when the check passes, so a failed check runs
# again at the next build; the glob follows files added to game/ or removed.
file(GLOB_RECURSE scene_include_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h)
set(scene_include_stamp ${PROJECT_BINARY_DIR}/scene_include_check.stamp)
add_custom_command(OUTPUT ${scene_include_stamp}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
  COMMAND ${CMAKE_COMMAND} -E touch ${scene_include_stamp}
  DEPENDS ${CMAKE_CURRENT_LIST_FILE} ${scene_include_sources}
  COMMENT "Checking that no game library reaches another library's scene"
  VERBATIM)
add_custom_target(scene_include_check ALL DEPENDS ${scene_include_stamp})

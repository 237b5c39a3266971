# Fails when a source file of one game/ library includes the scene header
# (game/<library>/<name>_scene.h) of another: a scene reaches the others only
# through the game context, and the application's flow alone knows them all.
# The configure step includes this file; tests run it as a script:
#   cmake -DSOURCE_ROOT=<folder holding game/> -P SceneIncludeCheck.cmake
function(check_scene_includes root)
  file(GLOB_RECURSE sources RELATIVE ${root}/game ${root}/game/*.cpp ${root}/game/*.h)
  list(SORT sources)
  set(faults "")
  foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" library ${source})
    file(STRINGS ${root}/game/${source} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "game/([A-Za-z0-9_]+)/[A-Za-z0-9_]+_scene\\.h" AND NOT CMAKE_MATCH_1 STREQUAL library)
        string(APPEND faults "  game/${source} includes ${CMAKE_MATCH_0}\n")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "A game library includes the scene header of another:\n${faults}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  check_scene_includes(${SOURCE_ROOT})
else()
  check_scene_includes(${PROJECT_SOURCE_DIR})
endif()

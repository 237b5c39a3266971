# header_check: compiles every header of app/, engine/ and game/ on its own,
# one generated source per header, so that a header that leans on what its
# includers happened to include first fails the normal build.
file(GLOB_RECURSE checked_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.h
  ${PROJECT_SOURCE_DIR}/engine/*.h
  ${PROJECT_SOURCE_DIR}/game/*.h)
set(check_sources)
foreach(header IN LISTS checked_headers)
  string(REGEX REPLACE "[/.]" "_" stem ${header})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/header_check/${stem}.cpp)
  set(text "#include \"${header}\"\n")
  if(EXISTS ${source})
    file(READ ${source} old)
  else()
    set(old "")
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${source} ${text})
  endif()
  list(APPEND check_sources ${source})
endforeach()
add_library(header_check OBJECT ${check_sources})
# Every library, for the include paths and flags of the packages they use
# (the platform's own headers include SDL and the other system libraries).
target_link_libraries(header_check PRIVATE app_core app_scenes app_settings
  PkgConfig::SDL2 PkgConfig::PNG PkgConfig::TURBOJPEG PkgConfig::VORBIS PkgConfig::FREETYPE PkgConfig::FONTCONFIG)

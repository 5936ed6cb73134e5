# Checks that every #include under SRC points down the layers:
#   platform/*  -> platform only            banking -> banking, platform
#   common      -> common, banking, platform
#   catalogs registers planning care reports finance -> itself, common, banking, platform
#   shell       -> anything but app          app -> anything
# Run as: cmake -DSRC=<src folder> -P CheckLayers.cmake ; fails listing every include that points up.
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "CheckLayers: SRC not given")
endif()

set(subsystems catalogs registers planning care reports finance)
set(allowed_platform platform)
set(allowed_banking banking platform)
set(allowed_common common banking platform)
set(allowed_shell platform common banking shell ${subsystems})
foreach(s IN LISTS subsystems)
  set(allowed_${s} ${s} common banking platform)
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  string(REGEX MATCH "^[^/]+" layer "${source}")
  if(layer STREQUAL "app" OR NOT DEFINED allowed_${layer})
    continue()
  endif()
  file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" target "${line}")
    if(NOT target IN_LIST allowed_${layer})
      string(STRIP "${line}" line)
      list(APPEND faults "${source}: ${line}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that point up the layers:\n  ${text}")
endif()
message(STATUS "Layers: ${SRC} includes only downwards")

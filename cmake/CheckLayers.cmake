# Checks that every #include under SRC points down the layers:
#   platform/*  -> platform only            banking -> banking, platform
#   common      -> common, banking, platform
#   a subsystem's rules (<subsystem>/regras/) -> common, banking, platform, its own rules and the rules below it:
#       catalogs < registers < planning < care < reports, and finance above registers
#   a subsystem's forms (the rest of <subsystem>/) -> common, banking, platform, its own folder and any
#       subsystem's rules; never another subsystem's forms (those open by registered name)
#   programa    -> common, banking, platform, every subsystem's rules (the program schema; no form)
#   shell       -> anything but app          app -> anything
# Run as: cmake -DSRC=<src folder> -P CheckLayers.cmake ; fails listing every include that points up.
cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
  message(FATAL_ERROR "CheckLayers: SRC not given")
endif()

set(subsystems catalogs registers planning care reports finance)
# The rules each subsystem's rules may include besides their own.
set(below_catalogs "")
set(below_registers catalogs)
set(below_planning catalogs registers)
set(below_care catalogs registers planning)
set(below_reports catalogs registers planning care)
set(below_finance catalogs registers)

set(allowed_platform platform)
set(allowed_banking banking platform)
set(allowed_common common banking platform)
set(allowed_programa programa common banking platform)
set(allowed_shell platform common banking programa shell)
foreach(s IN LISTS subsystems)
  list(APPEND allowed_programa ${s}/regras)
  list(APPEND allowed_shell ${s} ${s}/regras)
endforeach()
foreach(s IN LISTS subsystems)
  set(allowed_${s}/regras ${s}/regras common banking platform)
  foreach(b IN LISTS below_${s})
    list(APPEND allowed_${s}/regras ${b}/regras)
  endforeach()
  set(allowed_${s} ${s} common banking platform)
  foreach(o IN LISTS subsystems)
    list(APPEND allowed_${s} ${o}/regras)
  endforeach()
endforeach()

# A path's layer: its first folder, or "<subsystem>/regras" for a subsystem's rules.
function(layer_of path out)
  string(REGEX MATCH "^[^/]+" first "${path}")
  if(first IN_LIST subsystems AND path MATCHES "^[^/]+/regras/")
    set(first "${first}/regras")
  endif()
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(faults "")
foreach(source IN LISTS sources)
  layer_of("${source}" layer)
  if(layer STREQUAL "app" OR NOT DEFINED allowed_${layer})
    continue()
  endif()
  file(STRINGS "${SRC}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${line}")
    layer_of("${path}" target)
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

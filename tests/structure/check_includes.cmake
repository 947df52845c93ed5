# Checks who includes whom, for the tree under ROOT:
#   cmake -DROOT=<tree> -P check_includes.cmake
# or prints the include arrows between the program's folders, with how many
# includes each stands for:
#   cmake -DROOT=<tree> -DARROWS=ON -P check_includes.cmake
#
# The program's folders stand in this order, each including only those
# below it:
#   the trace log (shell/tracelog.h, shell/tprintf.h, shell/tell_fault.h) and resources/
#   model/ and graph/
#   runfile/ and views/
#   the main window (the rest of shell/) and readings/
#   launcher/, tools/ and bench/
# Folders of one level include nothing of each other, but for the classic
# design's two ties between model/ and graph/ (kTies). The program folders
# include nothing of the platform but winapi.h, and readings/ the readings
# channel's header besides; the drawing layer and the resources include no
# window, dialog or display header; a display includes no window-system
# internals; display/core/ includes no Boost and nothing of display/web/; the
# platform never includes the program. Every break is printed; any break
# fails the check.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> [-DARROWS=ON] -P check_includes.cmake")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

set(program_dirs runfile model graph views resources readings launcher tools bench)
set(platform shell/platform)
set(program_includes "^(shell/[^/]+\\.h|runfile/|model/|graph/|views/|resources/|readings/|launcher/|tools/|bench/)")
set(trace_log "^shell/(tracelog\\.(h|cpp)|tprintf\\.h|tell_fault\\.(h|cpp))$")

# The ties between model/ and graph/, file and the header it includes: the
# sampler draws the wave function through the graph library, and the graph
# library's erase fills with the model's raster operation irop.
set(kTies "model/twlpyvsx.cpp|graph/graph.h" "model/twlpyvsx.cpp|graph/grpwindow.h"
          "graph/grpcommon.cpp|model/wellmodel.h")

# The program folder of a path (empty for one outside the program), with its
# level in the order and the name that a message gives it.
function(program_folder path out_folder out_level)
  set(folder "")
  set(level -1)
  if(path MATCHES "${trace_log}")
    set(folder "the trace log")
    set(level 0)
  elseif(path MATCHES "^${platform}/")
  elseif(path MATCHES "^shell/")
    set(folder "the main window")
    set(level 3)
  elseif(path MATCHES "^([a-z]+)/")
    set(dir ${CMAKE_MATCH_1})
    set(levels resources 0 model 1 graph 1 runfile 2 views 2 readings 3 launcher 4 tools 4 bench 4)
    list(FIND levels ${dir} at)
    if(at GREATER_EQUAL 0)
      math(EXPR at "${at} + 1")
      list(GET levels ${at} level)
      set(folder "${dir}/")
    endif()
  endif()
  set(${out_folder} "${folder}" PARENT_SCOPE)
  set(${out_level} ${level} PARENT_SCOPE)
endfunction()

set(level_names "the trace log and resources/" "model/ and graph/" "runfile/ and views/"
                "the main window and readings/" "launcher/, tools/ and bench/")

file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/shell/*.cpp ${ROOT}/shell/*.h)
foreach(dir IN LISTS program_dirs)
  file(GLOB_RECURSE more RELATIVE ${ROOT} ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
  list(APPEND sources ${more})
endforeach()
list(SORT sources)

set(breaks 0)
function(report file included rule)
  message("${file}: includes ${included}: ${rule}")
  math(EXPR n "${breaks} + 1")
  set(breaks ${n} PARENT_SCOPE)
endfunction()

# The rule of the program's order that the include of inc by file breaks, or
# empty when it keeps to the order.
function(order_break file inc out)
  set(${out} "" PARENT_SCOPE)
  program_folder(${file} from from_level)
  program_folder(${inc} to to_level)
  if(from STREQUAL "" OR to STREQUAL "" OR from STREQUAL to OR to_level LESS from_level)
    return()
  endif()
  if(to_level GREATER from_level)
    set(${out} "${from} is below ${to}" PARENT_SCOPE)
  elseif(from_level EQUAL 1)
    if(NOT "${file}|${inc}" IN_LIST kTies)
      set(${out} "model/ and graph/ are tied only by the sampler's drawing and the erase's irop"
          PARENT_SCOPE)
    endif()
  else()
    list(GET level_names ${from_level} name)
    set(${out} "${name} include nothing of each other" PARENT_SCOPE)
  endif()
endfunction()

set(arrows "")
foreach(file IN LISTS sources)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" inc "${line}")
    if(ARROWS)
      program_folder(${file} from from_level)
      program_folder(${inc} to to_level)
      if(NOT from STREQUAL "" AND NOT to STREQUAL "" AND NOT from STREQUAL to)
        list(APPEND arrows "${from_level}|${from} -> ${to}")
      endif()
      continue()
    endif()
    if(line MATCHES "<")
      if(file MATCHES "^${platform}/display/core/" AND inc MATCHES "^boost/")
        report(${file} ${inc} "display/core/ includes no Boost")
      endif()
      continue()
    endif()
    if(file MATCHES "^${platform}/")
      if(inc MATCHES "${program_includes}")
        report(${file} ${inc} "the platform never includes the program")
      elseif(file MATCHES "^${platform}/gdi/" AND inc MATCHES "^${platform}/(window|dialog|display|resource)/")
        report(${file} ${inc} "the drawing layer knows nothing of windows")
      elseif(file MATCHES "^${platform}/resource/" AND inc MATCHES "^${platform}/(window|dialog|display|gdi)/")
        report(${file} ${inc} "the resources stand alone")
      elseif(file MATCHES "^${platform}/display/core/" AND inc MATCHES "^${platform}/display/web/")
        report(${file} ${inc} "display/core/ includes nothing of display/web/")
      elseif(file MATCHES "^${platform}/display/[^/]+/" AND inc MATCHES "^${platform}/(window|dialog|resource)/")
        report(${file} ${inc} "a display sees the window system only through display/")
      endif()
    elseif(file MATCHES "^(launcher|tools|bench)/")
      # On top: they start the program on a display, or drive its parts.
    elseif(inc STREQUAL "${platform}/readings.h")
      if(NOT file MATCHES "^readings/")
        report(${file} ${inc} "only readings/ includes the readings channel")
      endif()
    elseif(inc MATCHES "^${platform}/" AND NOT inc STREQUAL "${platform}/winapi.h")
      report(${file} ${inc} "the program includes only winapi.h of the platform")
    endif()
    if(NOT file MATCHES "^${platform}/")
      order_break(${file} ${inc} rule)
      if(NOT rule STREQUAL "")
        report(${file} ${inc} "${rule}")
      endif()
    endif()
  endforeach()
endforeach()

if(ARROWS)
  # Lowest first; each arrow with the number of includes it stands for.
  list(SORT arrows)
  set(shown "")
  foreach(arrow IN LISTS arrows)
    if(NOT arrow IN_LIST shown)
      list(APPEND shown "${arrow}")
      set(n 0)
      foreach(a IN LISTS arrows)
        if(a STREQUAL arrow)
          math(EXPR n "${n} + 1")
        endif()
      endforeach()
      string(REGEX REPLACE "^[0-9]+\\|" "" text "${arrow}")
      message("${text} (${n})")
    endif()
  endforeach()
  return()
endif()

list(LENGTH sources count)
if(breaks GREATER 0)
  message(FATAL_ERROR "${breaks} include rule(s) broken in ${count} files")
endif()
message("include rules hold in ${count} files")

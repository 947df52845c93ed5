# Checks who includes whom, for the tree under ROOT:
#   cmake -DROOT=<tree> -P check_includes.cmake
# The program folders include nothing of the platform but winapi.h, and
# readings/ the readings channel's header besides; the drawing layer and the
# resources include no window, dialog or display header; a display includes
# no window-system internals; the platform never includes the program. Every
# break is printed; any break fails the check.
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> -P check_includes.cmake")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

set(program_dirs runfile model graph views resources readings)
set(platform shell/platform)
set(program_includes "^(shell/[^/]+\\.h|runfile/|model/|graph/|views/|resources/|readings/|launcher/|tools/)")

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

foreach(file IN LISTS sources)
  file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
    if(file MATCHES "^${platform}/")
      if(inc MATCHES "${program_includes}")
        report(${file} ${inc} "the platform never includes the program")
      elseif(file MATCHES "^${platform}/gdi/" AND inc MATCHES "^${platform}/(window|dialog|display|resource)/")
        report(${file} ${inc} "the drawing layer knows nothing of windows")
      elseif(file MATCHES "^${platform}/resource/" AND inc MATCHES "^${platform}/(window|dialog|display|gdi)/")
        report(${file} ${inc} "the resources stand alone")
      elseif(file MATCHES "^${platform}/display/[^/]+/" AND inc MATCHES "^${platform}/(window|dialog|resource)/")
        report(${file} ${inc} "a display sees the window system only through display/")
      endif()
    elseif(inc STREQUAL "${platform}/readings.h")
      if(NOT file MATCHES "^readings/")
        report(${file} ${inc} "only readings/ includes the readings channel")
      endif()
    elseif(inc MATCHES "^${platform}/" AND NOT inc STREQUAL "${platform}/winapi.h")
      report(${file} ${inc} "the program includes only winapi.h of the platform")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(breaks GREATER 0)
  message(FATAL_ERROR "${breaks} include rule(s) broken in ${count} files")
endif()
message("include rules hold in ${count} files")

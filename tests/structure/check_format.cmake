# Every C++ file of the tree is as clang-format writes it with the root's
# .clang-format; the files that are not are named with their first lines.
#   cmake -DROOT=<tree> -DCLANG_FORMAT=<clang-format> -P check_format.cmake
# The tree's files are git's when it is a checkout, else those found in it
# outside build folders and npm's.
execute_process(COMMAND git ls-files -- "*.cpp" "*.h" WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE listed OUTPUT_VARIABLE files ERROR_QUIET)
if(listed EQUAL 0)
  string(STRIP "${files}" files)
  string(REPLACE "\n" ";" files "${files}")
else()
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
  list(FILTER files EXCLUDE REGEX "(^|/)(build[^/]*|node_modules)/")
endif()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files} WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE rc ERROR_VARIABLE found)
list(LENGTH files count)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${found}\nnot formatted as .clang-format says (clang-format -i FILE mends it)")
endif()
message(STATUS "${count} files formatted as .clang-format says")

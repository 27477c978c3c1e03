# Every file under src/ is named on docs/architecture.md, so that the page stays the map of the
# code: a file added, moved or renamed without a word there fails this test.
#
#   cmake -DPAGE=docs/architecture.md -DSRC=src [-DEXPECT_MISSING=a/B.cpp,...] -P ArchitecturePageTest.cmake
#
# A file is named by its file name ("LayerStack.cpp"), or with its header or source as a pair
# ("LayerStack.{h,cpp}"); a file name that several folders hold ("main.cpp") is named with its
# folder ("cli/main.cpp"). The build files (CMakeLists.txt) and the generated pictures under
# resources/ are not named one by one. The check goes one way: the page may name files that are
# still to come.
cmake_minimum_required(VERSION 3.25)
foreach(var PAGE SRC)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ArchitecturePageTest.cmake needs -D${var}=...")
  endif()
endforeach()
get_filename_component(SRC "${SRC}" ABSOLUTE)
file(READ "${PAGE}" page)

# The names the page gives: each word that looks like a file name, a pair "Name.{h,cpp}" given
# as its two names; each also without its leading folders.
set(file_word "[A-Za-z0-9_/.-]*[A-Za-z0-9_]\\.(\\{[A-Za-z0-9_.,]+\\}|[A-Za-z0-9_.]*[A-Za-z0-9_])")
string(REGEX MATCHALL "${file_word}" words "${page}")
set(named "")
foreach(word IN LISTS words)
  if(word MATCHES "^(.*)\\.\\{(.*)\\}$")
    set(stem "${CMAKE_MATCH_1}")
    string(REPLACE "," ";" extensions "${CMAKE_MATCH_2}")
    set(names "")
    foreach(extension IN LISTS extensions)
      list(APPEND names "${stem}.${extension}")
    endforeach()
  else()
    set(names "${word}")
  endif()
  foreach(name IN LISTS names)
    # "src/cli/main.cpp" names "cli/main.cpp" and "main.cpp" too.
    string(REGEX MATCHALL "[^/]+" parts "${name}")
    list(LENGTH parts count)
    math(EXPR last "${count} - 1")
    list(GET parts ${last} tail)
    list(APPEND named "${tail}")
    if(count GREATER 1)
      math(EXPR before "${count} - 2")
      list(GET parts ${before} folder)
      list(APPEND named "${folder}/${tail}")
    endif()
  endforeach()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SRC}" "${SRC}/*")
list(FILTER sources EXCLUDE REGEX "(^|/)CMakeLists\\.txt$")
list(FILTER sources EXCLUDE REGEX "(^|/)resources/")
list(SORT sources)

# File names that several folders hold.
set(seen "")
set(shared "")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  if(name IN_LIST seen)
    list(APPEND shared "${name}")
  endif()
  list(APPEND seen "${name}")
endforeach()

set(missing "")
foreach(source IN LISTS sources)
  get_filename_component(name "${source}" NAME)
  set(wanted "${name}")
  if(name IN_LIST shared)
    get_filename_component(folder "${source}" DIRECTORY)
    get_filename_component(folder "${folder}" NAME)
    set(wanted "${folder}/${name}")
  endif()
  if(NOT wanted IN_LIST named)
    list(APPEND missing "${source}")
  endif()
endforeach()

list(LENGTH sources total)
if(total EQUAL 0)
  message(FATAL_ERROR "no files under ${SRC}")
endif()
# The check's own test gives the files that its page misses on purpose, joined by commas.
if(DEFINED EXPECT_MISSING)
  string(REPLACE "," ";" EXPECT_MISSING "${EXPECT_MISSING}")
  if(NOT "${missing}" STREQUAL "${EXPECT_MISSING}")
    message(FATAL_ERROR "missing \"${missing}\", expected \"${EXPECT_MISSING}\"")
  endif()
  message(STATUS "${PAGE} misses exactly ${missing}")
  return()
endif()
if(missing)
  foreach(source IN LISTS missing)
    message("not named: ${source}")
  endforeach()
  list(LENGTH missing count)
  message(FATAL_ERROR "${PAGE} does not name ${count} of the ${total} files under ${SRC}")
endif()
message(STATUS "${PAGE} names all ${total} files of ${SRC}")

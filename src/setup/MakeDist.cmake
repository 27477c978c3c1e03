# Lays out a distribution folder: Setup and the three files it installs, compressed in the LZ
# format of the Windows compress tool.
#
#   cmake -DDIST_DIR=... -DSETUP=... -DEDITOR=... (-DCLI=... | -DRULES=...) -DREADME=...
#         -DMSCOMPRESS=... [-DMSEXPAND=...] [-DSTRIP=...] [-DSHIP_CLI=...] [-DCRLF=ON]
#         -P MakeDist.cmake
#
# SHIP_CLI, the command-line tool, goes into the distribution too (tacticon-cli.ex_), as the
# Windows one does. CRLF writes the read-me with CR LF line ends, as Windows' Notepad of old wants.
#
# With STRIP, the two programs are shipped without their debugging information (the editor
# shrinks about fourteen times, and mscompress is slow on large files).
#
# The rules file shipped is the game's own factory rules file: RULES (the repository's copy, for a
# cross build whose CLI does not run here), else what the editor carries compiled in and writes
# (`tacticon-cli new FILE`); the two are the same bytes. The read-me is the user's guide
# (docs/guide.md) as plain text: headings underlined, pictures left out, links and code marks
# reduced to their text. Each compressed file is expanded again and compared with its original
# when msexpand is given, since mscompress mangles inputs shorter than 16 bytes.
cmake_minimum_required(VERSION 3.25)

if(DEFINED RULES AND NOT "${RULES}" STREQUAL "")
  set(source_var RULES)
else()
  set(source_var CLI)
endif()
foreach(var DIST_DIR SETUP EDITOR ${source_var} README MSCOMPRESS)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "" OR "${${var}}" MATCHES "-NOTFOUND$")
    message(FATAL_ERROR "dist: ${var} is not set (is Debian's mscompress package installed?)")
  endif()
endforeach()
foreach(file IN ITEMS "${SETUP}" "${EDITOR}" "${${source_var}}" "${README}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "dist: ${file} does not exist")
  endif()
endforeach()

set(stage "${DIST_DIR}/.stage")
get_filename_component(setup_name "${SETUP}" NAME)
foreach(old IN ITEMS "${setup_name}" tacticon.ex_ tacticon-cli.ex_ readme.tx_ rules.in_)
  file(REMOVE "${DIST_DIR}/${old}")
endforeach()
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")

if(source_var STREQUAL "RULES")
  file(COPY_FILE "${RULES}" "${stage}/rules")
else()
  execute_process(COMMAND "${CLI}" new "${stage}/rules"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT EXISTS "${stage}/rules")
    message(FATAL_ERROR "dist: `tacticon-cli new` could not write the factory rules file "
                        "(exit ${result}):\n${output}")
  endif()
endif()
if(DEFINED STRIP AND NOT "${STRIP}" STREQUAL "" AND NOT "${STRIP}" MATCHES "-NOTFOUND$")
  set(strip_tool "${STRIP}")
endif()
if(strip_tool)
  execute_process(COMMAND "${strip_tool}" -o "${stage}/tacticon" "${EDITOR}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dist: ${strip_tool} failed on ${EDITOR}")
  endif()
else()
  file(COPY_FILE "${EDITOR}" "${stage}/tacticon")
endif()
set(shipped "tacticon.ex_")
if(DEFINED SHIP_CLI AND NOT "${SHIP_CLI}" STREQUAL "")
  if(strip_tool)
    execute_process(COMMAND "${strip_tool}" -o "${stage}/tacticon-cli" "${SHIP_CLI}"
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "dist: ${strip_tool} failed on ${SHIP_CLI}")
    endif()
  else()
    file(COPY_FILE "${SHIP_CLI}" "${stage}/tacticon-cli")
  endif()
  set(shipped "tacticon.ex_ tacticon-cli.ex_")
endif()
# The guide in plain text, worked on as one text (a list of its lines would split at ";").
file(READ "${README}" readme)
set(readme "\n${readme}")
string(REGEX REPLACE "\n!\\[[^\n]*" "" readme "${readme}")
string(REGEX REPLACE "\n```[a-z]*" "" readme "${readme}")
string(REGEX REPLACE "\\[([^]\n]*)\\]\\([^)\n]*\\)" "\\1" readme "${readme}")
string(REPLACE "`" "" readme "${readme}")
string(REPLACE "**" "" readme "${readme}")
string(REGEX MATCHALL "\n#+ [^\n]*" headings "${readme}")
foreach(heading IN LISTS headings)
  string(REGEX MATCH "^\n(#+) (.*)$" parts "${heading}")
  set(title "${CMAKE_MATCH_2}")
  string(LENGTH "${title}" width)
  if(CMAKE_MATCH_1 STREQUAL "#")
    string(REPEAT "=" ${width} underline)
  else()
    string(REPEAT "-" ${width} underline)
  endif()
  string(REPLACE "${heading}" "\n${title}\n${underline}" readme "${readme}")
endforeach()
# The pictures leave blank lines on both sides of where they were.
string(REGEX REPLACE "\n\n\n+" "\n\n" readme "${readme}")
string(REGEX REPLACE "^\n+" "" readme "${readme}")
if(CRLF)
  string(REPLACE "\n" "\r\n" readme "${readme}")
endif()
file(WRITE "${stage}/readme" "${readme}")

# mscompress writes NAME_ beside each NAME.
set(pairs "tacticon=tacticon.ex_" "readme=readme.tx_" "rules=rules.in_")
if(EXISTS "${stage}/tacticon-cli")
  list(APPEND pairs "tacticon-cli=tacticon-cli.ex_")
endif()
foreach(pair IN LISTS pairs)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 name)
  list(GET parts 1 compressed)
  execute_process(COMMAND "${MSCOMPRESS}" "${name}" WORKING_DIRECTORY "${stage}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR NOT EXISTS "${stage}/${name}_")
    message(FATAL_ERROR "dist: mscompress failed on ${name} (exit ${result}):\n${output}")
  endif()
  if(DEFINED MSEXPAND AND NOT "${MSEXPAND}" STREQUAL "" AND NOT "${MSEXPAND}" MATCHES "-NOTFOUND$")
    execute_process(COMMAND "${MSEXPAND}" INPUT_FILE "${stage}/${name}_"
                    OUTPUT_FILE "${stage}/${name}.check" RESULT_VARIABLE result)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${stage}/${name}"
                            "${stage}/${name}.check" RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      message(FATAL_ERROR "dist: ${compressed} does not expand back to its original")
    endif()
  endif()
  file(RENAME "${stage}/${name}_" "${DIST_DIR}/${compressed}")
endforeach()

file(COPY "${SETUP}" DESTINATION "${DIST_DIR}")
if(strip_tool)
  execute_process(COMMAND "${strip_tool}" "${DIST_DIR}/${setup_name}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "dist: ${strip_tool} failed on ${setup_name}")
  endif()
endif()
file(REMOVE_RECURSE "${stage}")
message(STATUS "dist: ${DIST_DIR}: ${setup_name} ${shipped} readme.tx_ rules.in_")

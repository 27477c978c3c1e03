# `tacticon-cli new FILE` writes the game's factory rules file: its md5 is the one of the RULES.INI
# the game ships.
#
#   cmake -DCLI=tacticon-cli -DFILE=path -P NewFileMd5Test.cmake
cmake_minimum_required(VERSION 3.25)
set(expected "3e5ec9f943ee2b3daabf08484b7d43fd")
file(REMOVE "${FILE}")
execute_process(COMMAND "${CLI}" new "${FILE}" RESULT_VARIABLE result ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "tacticon-cli new exited ${result}: ${error}")
endif()
file(MD5 "${FILE}" actual)
file(REMOVE "${FILE}")
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "tacticon-cli new wrote a file with md5 ${actual}, not ${expected}")
endif()

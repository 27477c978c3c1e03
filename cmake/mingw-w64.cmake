# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the POSIX-threads flavour,
# which gives std::thread and std::mutex). Programs are linked statically, so that they need no
# DLL but Windows' own; tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# Libraries cross-built for Windows (Qt and libmspack, by scripts/build-windows.sh) are found in
# the prefixes listed in TACTICON_WINDOWS_PREFIXES.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TACTICON_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
find_program(TACTICON_WINE NAMES wine wine64)
if(TACTICON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${TACTICON_WINE}")
endif()

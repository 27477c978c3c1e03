# CLI11 and nlohmann-json are header-only, so a cross build can use the headers of Debian's own
# packages. Only their folders are put on the include path (through links in the build folder):
# the rest of /usr/include belongs to the host's C library.
set(_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_host_headers}")
foreach(_folder IN ITEMS CLI nlohmann)
  if(NOT EXISTS "/usr/include/${_folder}")
    message(FATAL_ERROR "/usr/include/${_folder} is missing (libcli11-dev, nlohmann-json3-dev)")
  endif()
  file(CREATE_LINK "/usr/include/${_folder}" "${_host_headers}/${_folder}" SYMBOLIC)
endforeach()

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${_host_headers}")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${_host_headers}")

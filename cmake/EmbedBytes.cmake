# Writes a C++ source that holds a file's bytes as an array, run at build time:
#
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DNAME=kName [-DMD5=HASH] -P EmbedBytes.cmake
#
# The source defines, in namespace tacticon, `const unsigned char NAME[]` and
# `const std::size_t NAMESize`. With MD5 the input must have that hash: a checkout that changed
# its line ends (or any other byte) stops the build instead of shipping other bytes.
cmake_minimum_required(VERSION 3.25)

foreach(var INPUT OUTPUT NAME)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "EmbedBytes: ${var} is not set")
  endif()
endforeach()
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "EmbedBytes: ${INPUT} does not exist")
endif()
if(DEFINED MD5 AND NOT "${MD5}" STREQUAL "")
  file(MD5 "${INPUT}" actual)
  if(NOT actual STREQUAL MD5)
    message(FATAL_ERROR "EmbedBytes: ${INPUT} has md5 ${actual}, not ${MD5}: the file was "
                        "changed, or a checkout converted its line ends (keep `-text` for it in "
                        ".gitattributes)")
  endif()
endif()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line.
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
get_filename_component(input_name "${INPUT}" NAME)

file(WRITE "${OUTPUT}.tmp"
     "// Generated at build time from ${input_name} by cmake/EmbedBytes.cmake.\n"
     "#include <cstddef>\n\n"
     "namespace tacticon {\n\n"
     "extern const unsigned char ${NAME}[];\n"
     "extern const std::size_t ${NAME}Size;\n\n"
     "const unsigned char ${NAME}[] = {\n${bytes}0x00};\n"
     "const std::size_t ${NAME}Size = ${size};\n\n"
     "} // namespace tacticon\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")

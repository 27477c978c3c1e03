# Strict warnings for our own targets; errors when TACTICON_WERROR is on.
function(tacticon_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
  if(TACTICON_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

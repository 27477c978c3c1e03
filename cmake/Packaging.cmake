# What `cmake --install` puts where, and the Debian package CPack makes of it
# (scripts/package.sh): the three programs, the desktop entry and its icon, the AppStream
# metadata, the manual pages and the user's guide. Paths are relative to the prefix, /usr in the
# package.
include(GNUInstallDirs)

set(TACTICON_APP_ID "org.tacticon.Tacticon" CACHE STRING
    "Reverse-DNS id of the desktop entry, the icon and the AppStream metadata")
set(TACTICON_HOMEPAGE "https://tacticon.org" CACHE STRING "The project's web page")
set(TACTICON_SCREENSHOT_URL "${TACTICON_HOMEPAGE}/images/main-window.png" CACHE STRING
    "Where software centres fetch the screenshot (a copy of docs/images/main-window.png)")
set(TACTICON_MAINTAINER "Tacticon maintainers <maintainers@users.noreply.c-seed-f9ed403b.example>"
    CACHE STRING "The package's maintainer, name and address")

set(packaging "${PROJECT_SOURCE_DIR}/packaging")
set(generated "${CMAKE_BINARY_DIR}/packaging")
set(doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/tacticon")
file(MAKE_DIRECTORY "${generated}")

install(TARGETS tacticon tacticon-cli RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# Setup keeps its own name in a distribution folder; on the PATH it needs the project's.
install(PROGRAMS "$<TARGET_FILE:Setup>" DESTINATION "${CMAKE_INSTALL_BINDIR}"
        RENAME tacticon-setup)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tacticon-setup\")
  endif()")

install(FILES "${packaging}/${TACTICON_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/src/ui/resources/art/app.svg"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps"
        RENAME "${TACTICON_APP_ID}.svg")
configure_file("${packaging}/${TACTICON_APP_ID}.metainfo.xml.in"
               "${generated}/${TACTICON_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${generated}/${TACTICON_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")

# Debian wants manual pages and the changelog compressed, without a time stamp in the header.
find_program(TACTICON_GZIP gzip REQUIRED)
function(tacticon_gzip source target)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  execute_process(COMMAND "${TACTICON_GZIP}" -9 -n -c "${source}" OUTPUT_FILE "${target}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${source}")
  endif()
endfunction()
foreach(page IN ITEMS tacticon tacticon-cli tacticon-setup)
  configure_file("${packaging}/${page}.1.in" "${generated}/${page}.1" @ONLY)
  tacticon_gzip("${generated}/${page}.1" "${generated}/${page}.1.gz")
  install(FILES "${generated}/${page}.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
endforeach()
configure_file("${packaging}/changelog.in" "${generated}/changelog" @ONLY)
tacticon_gzip("${generated}/changelog" "${generated}/changelog.gz")

install(FILES "${packaging}/copyright" "${generated}/changelog.gz"
              "${PROJECT_SOURCE_DIR}/docs/guide.md"
        DESTINATION "${doc_dir}")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/images" DESTINATION "${doc_dir}"
        FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tacticon)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tacticon developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the game rules of Red Alert")
# The long description as Debian shows it below the summary, in lines of at most 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Tacticon edits RULES.INI, the file of game rules that the 1996 strategy game\n"
  "Red Alert reads when it starts. The file opens as a tree of categories, items\n"
  "and keys; each key is changed in an editor suited to its type and written into\n"
  "the file at once, every other byte of the file kept as it was.\n"
  ".\n"
  "The package holds the editor, the command-line tool tacticon-cli and the\n"
  "installer tacticon-setup.")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TACTICON_MAINTAINER}")
# Section games is for games themselves, installed in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TACTICON_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS wine)
# Control files with the permissions dpkg expects.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

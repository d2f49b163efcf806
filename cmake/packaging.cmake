# SPDX-License-Identifier: MIT
# Everything a desktop installs besides the program: desktop entry, AppStream metainfo, icons, manual page,
# copyright and changelog; and the Debian package built from it with CPack (`make package`).
include(GNUInstallDirs)

# Debian keeps a package's documents under the package's own lower-case name; a DOCDIR given by the user wins.
if("$CACHE{CMAKE_INSTALL_DOCDIR}" STREQUAL "")
    set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tallirex)
endif()
# Lintian wants 0755 folders whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(tallirex_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(tallirex_packaging_out ${PROJECT_BINARY_DIR}/packaging)
set(tallirex_app_id org.example.Tallirex)

install(FILES ${tallirex_packaging_dir}/${tallirex_app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tallirex_packaging_dir}/${tallirex_app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${tallirex_packaging_dir}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The icons, named after the desktop id: PNGs from 16 to 256 pixels and an SVG, drawn by scripts/make-pictures.
set(tallirex_icon_dir ${PROJECT_SOURCE_DIR}/resources/icons/hicolor)
install(DIRECTORY ${tallirex_icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILES_MATCHING PATTERN "${tallirex_app_id}.png" PATTERN "${tallirex_app_id}.svg")

# Compressed without a name or a time stamp, so that the same sources give the same package.
set(tallirex_gzipped)
foreach(doc tallirex.1 changelog)
    add_custom_command(OUTPUT ${tallirex_packaging_out}/${doc}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${tallirex_packaging_dir}/${doc} ${tallirex_packaging_out}/${doc}
        COMMAND gzip -n -9 -f ${tallirex_packaging_out}/${doc}
        DEPENDS ${tallirex_packaging_dir}/${doc}
        VERBATIM)
    list(APPEND tallirex_gzipped ${tallirex_packaging_out}/${doc}.gz)
endforeach()
add_custom_target(tallirex_packaging_docs ALL DEPENDS ${tallirex_gzipped})
install(FILES ${tallirex_packaging_out}/tallirex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tallirex_packaging_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallirex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tallirex team")
set(CPACK_PACKAGE_CONTACT "The Tallirex team <tallirex@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/tallirex")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converter and calculator for whole numbers in bases 2 to 16")
set(CPACK_PACKAGE_DESCRIPTION [[
Tallirex is a small desktop tool for whole non-negative numbers written in
positional numeral systems with bases 2 to 16:

 * a converter shows a number typed in one base in another base;
 * a calculator adds, subtracts or multiplies two numbers, each in its own
   base, and shows the result in a third base;
 * a history keeps every solved example; it can be edited and saved as a
   Windows-1251 text file.

Its interface speaks Russian or English, and everything works from the
keyboard.]])
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tallirex team <tallirex@example.org>")
# dpkg-shlibdeps finds the libraries the program links; the platform plugins that show its window are loaded
# at run time, and the fonts it asks for by name and Qt's own translations are welcome but not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Dates from the commit, for a package that builds the same twice.
configure_file(${CMAKE_CURRENT_LIST_DIR}/cpack-dates.cmake.in ${PROJECT_BINARY_DIR}/cpack-dates.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack-dates.cmake)
include(CPack)

# What the Debian package adds to the installation (manual pages, AppStream metainfo, copyright and
# changelog) and the package itself: `cpack -G DEB` in a package build (README, "Installing").

# The manual pages and the changelog compressed as Debian wants them (gzip -9n: no name, no time).
set(PLENMARK_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
set(packaging_files)
foreach(page plenmark.1 plenmark-cli.1)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${page} ${PLENMARK_PACKAGING_OUT}/${page} @ONLY)
  list(APPEND packaging_files ${PLENMARK_PACKAGING_OUT}/${page})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${PLENMARK_PACKAGING_OUT}/changelog @ONLY)
list(APPEND packaging_files ${PLENMARK_PACKAGING_OUT}/changelog)
set(packaging_gz)
foreach(file ${packaging_files})
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${file}.tmp
    COMMAND gzip -9nf ${file}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${file}.tmp.gz ${file}.gz
    DEPENDS ${file}
    VERBATIM)
  list(APPEND packaging_gz ${file}.gz)
endforeach()
add_custom_target(plenmark_packaging_files ALL DEPENDS ${packaging_gz})
configure_file(${CMAKE_SOURCE_DIR}/packaging/com.korvane.plenmark.metainfo.xml
  ${PLENMARK_PACKAGING_OUT}/com.korvane.plenmark.metainfo.xml @ONLY)

install(FILES ${PLENMARK_PACKAGING_OUT}/plenmark.1.gz ${PLENMARK_PACKAGING_OUT}/plenmark-cli.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PLENMARK_PACKAGING_OUT}/com.korvane.plenmark.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${PLENMARK_PACKAGING_OUT}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/plenmark)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plenmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Korvane)
set(CPACK_PACKAGE_CONTACT "Korvane <plenmark-feedback@korvane.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "energy savings of variable-speed drives on fans and pumps")
# Lines of at most 80 characters, as the package tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Plenmark shows a customer what a variable-speed AC drive saves on fans, pumps\n"
  "and cooling towers whose flow is governed today by a damper, vane or valve:\n"
  "energy, cost, demand charge, CO2 and payback, system by system, with a drive\n"
  "catalog and reports as PDF, RTF, HTML, pictures and workbooks. plenmark-cli\n"
  "calculates projects and writes their reports without a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.korvane.com)
# The libraries the programs link come from dpkg-shlibdeps; the Qt plugins they load at run time
# (the display, TIFF pages) and the desktop's opener of documents and mails are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-keyring")
set(CPACK_PLENMARK_PACKAGE_BUILD ${PLENMARK_PACKAGE_BUILD})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/packaging/CPackOptions.cmake)
include(CPack)

# Read by cpack before it builds a package. A Debian package installs into folders the package
# manager owns, so its programs must come from the package build (-DPLENMARK_PACKAGE_BUILD=ON),
# whose automatic update installs nothing. `cpack -D PLENMARK_PACKAGE_LAYOUT_CHECK=ON` builds one
# from any build to look at its contents (the package test does).
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PLENMARK_PACKAGE_BUILD AND NOT PLENMARK_PACKAGE_LAYOUT_CHECK)
  message(FATAL_ERROR
    "This build is not a package build: configure it with -DPLENMARK_PACKAGE_BUILD=ON before cpack -G DEB "
    "(its programs would replace their own files through the automatic update).")
endif()

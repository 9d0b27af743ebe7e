# What `cmake --install` puts under the prefix, and the Debian package built from it
# (scripts/package configures with SPLASHWAY_PACKAGE=ON and runs cpack).
include(GNUInstallDirs)
option(SPLASHWAY_PACKAGE "Also install the man page and raster icons, and set the package up" OFF)

set(install_dir ${CMAKE_SOURCE_DIR}/app/install)
install(TARGETS splashway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/splashway/data)
install(FILES ${install_dir}/splashway.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${install_dir}/splashway.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        RENAME net.splashway.Splashway.metainfo.xml)
install(FILES ${install_dir}/splashway.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(NOT SPLASHWAY_PACKAGE)
  # A prefix install carries its own copy of the font, so it runs wherever it is unpacked.
  install(FILES ${SPLASHWAY_SYSTEM_FONT} DESTINATION ${CMAKE_INSTALL_DATADIR}/splashway/fonts)
  return()
endif()

# The package leans on fonts-dejavu-core for the font instead of carrying a second copy.
install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/splashway/fonts\")
  file(CREATE_LINK ${SPLASHWAY_SYSTEM_FONT}
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/splashway/fonts/DejaVuSans.ttf\" SYMBOLIC)")

# The man page is the --help text, so the two never disagree.
find_program(HELP2MAN help2man REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)
set(man_page ${CMAKE_BINARY_DIR}/splashway.6)
add_custom_command(OUTPUT ${man_page}.gz
  COMMAND ${HELP2MAN} --no-info --section=6 "--name=race down water slides and run a water park"
          --output=${man_page} $<TARGET_FILE:splashway>
  COMMAND ${GZIP} -9n -f ${man_page}
  DEPENDS splashway VERBATIM)
set(icon_sizes 16 24 32 48 64 128 256 512)
set(icons)
foreach(size ${icon_sizes})
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/splashway.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${install_dir}/splashway.svg
    DEPENDS ${install_dir}/splashway.svg VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(package_extras ALL DEPENDS ${man_page}.gz ${icons})
install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME splashway)
set(CPACK_PACKAGE_VENDOR "Splashway")
set(CPACK_PACKAGE_CONTACT "Splashway developers <games@splashway.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "race down water slides and run your own water park")
set(CPACK_PACKAGE_DESCRIPTION "Ride an inflatable tube down long water slides against computer rivals, \
steer, bump them and take boosters; between races run an idle water park of your own.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the scan of the binary cannot see: the OpenGL driver it loads at run time, the font it opens,
# and the opener of the store page.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri, libgl1, fonts-dejavu-core, xdg-utils")
include(CPack)

# cmake --install: the two programs, their launchers, icons, the scene file type, the
# AppStream metainfo, the man pages, the licence and the starter textures, under any prefix;
# and the Debian package of the same tree (cpack -G DEB).
include(GNUInstallDirs)

# The package's maintainer, for the package's control file and its changelog.
set(TESS_MAINTAINER "Tessarine developers <tessarine@example.org>"
    CACHE STRING "The Debian package's maintainer: a name and a mail address")

# Folders made by the install are rwxr-xr-x whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Compresses source into destination as Debian wants: the best compression, no name or time
# stamp, so that the same text always gives the same bytes.
function(tess_gzip source destination)
    execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${destination}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
endfunction()

install(TARGETS tessarine pixmill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(TESS_DATA ${PROJECT_SOURCE_DIR}/data)
install(FILES ${TESS_DATA}/org.tessarine.Tessarine.desktop ${TESS_DATA}/org.tessarine.Pixmill.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESS_DATA}/tessarine.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# File managers draw scene previews with tessarine --thumbnail, which needs no display.
install(FILES ${TESS_DATA}/tessarine.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(DIRECTORY ${TESS_ICON_THEME} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
foreach(id org.tessarine.Tessarine org.tessarine.Pixmill)
    configure_file(${TESS_DATA}/${id}.metainfo.xml ${CMAKE_BINARY_DIR}/data/${id}.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/data/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
foreach(page tessarine pixmill)
    configure_file(${TESS_DATA}/${page}.1 ${CMAKE_BINARY_DIR}/data/${page}.1 @ONLY)
    tess_gzip(${CMAKE_BINARY_DIR}/data/${page}.1 ${CMAKE_BINARY_DIR}/data/${page}.1.gz)
    install(FILES ${CMAKE_BINARY_DIR}/data/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The licence in Debian's machine-readable form, and the changelog of a native package.
set(TESS_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tessarine)
configure_file(${TESS_DATA}/changelog.in ${CMAKE_BINARY_DIR}/data/changelog @ONLY)
tess_gzip(${CMAKE_BINARY_DIR}/data/changelog ${CMAKE_BINARY_DIR}/data/changelog.gz)
install(FILES ${TESS_DATA}/copyright ${CMAKE_BINARY_DIR}/data/changelog.gz
        DESTINATION ${TESS_DOC_DIR})
# Found by Tessarine beside itself, ../share/tessarine/textures.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/textures DESTINATION ${CMAKE_INSTALL_DATADIR}/tessarine
        FILES_MATCHING PATTERN "*.cgi")

set(CPACK_PACKAGE_NAME tessarine)
set(CPACK_PACKAGE_VENDOR "Tessarine")
set(CPACK_PACKAGE_CONTACT "${TESS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_VERSION ${TESS_DEBIAN_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D modeller for game objects built from solid primitives")
# Lines of at most 80 characters, as the control file wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Tessarine builds the objects of a life-simulation game out of cubes, spheres,
cones and other solid primitives and saves them as scene files. Pixmill, its
companion, turns a folder of bitmaps into textures for Tessarine's texture
browser. A starter library of textures comes with them.")
# An OpenGL driver: Mesa's, with its software renderer, where the desktop has none other.
# Qt's Wayland platform, for a Wayland session without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-wayland")
# Mesa's EGL: the command-line export and the thumbnails draw through its surfaceless
# platform, which no other EGL vendor has.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tessarine)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# Where the installed program finds its pieces and how the desktop finds the
# program: `cmake --install` and the Debian package (`cpack -G DEB`).
include(GNUInstallDirs)

set(KELVORA_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# Named after the package, not the project (GNUInstallDirs' DOCDIR would say "Kelvora").
set(KELVORA_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/kelvora)
configure_file(${KELVORA_PACKAGING_DIR}/org.orvanti.Kelvora.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/org.orvanti.Kelvora.metainfo.xml @ONLY)

# The reference data beside the samples; the program looks in share/kelvora
# when there is no kelvora.dat beside it.
if(EXISTS ${PROJECT_SOURCE_DIR}/data/kelvora.dat)
    install(FILES ${PROJECT_SOURCE_DIR}/data/kelvora.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvora)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/kelvora-model.json DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvora)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kelvora/samples
    FILES_MATCHING PATTERN "*.kvl")
# The help pages are inside the program; these copies are for reading without it.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${KELVORA_INSTALL_DOCDIR}/help)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${KELVORA_PACKAGING_DIR}/copyright
    DESTINATION ${KELVORA_INSTALL_DOCDIR})

if(KELVORA_WITH_GUI)
    install(FILES ${KELVORA_PACKAGING_DIR}/org.orvanti.Kelvora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${PROJECT_BINARY_DIR}/org.orvanti.Kelvora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${KELVORA_PACKAGING_DIR}/org.orvanti.Kelvora.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
    install(FILES ${KELVORA_PACKAGING_DIR}/kelvora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME org.orvanti.Kelvora.svg)
    foreach(size 16 22 24 32 48 64 128)
        install(FILES ${KELVORA_PACKAGING_DIR}/icons/${size}x${size}/org.orvanti.Kelvora.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VENDOR Orvanti)
set(CPACK_PACKAGE_CONTACT "Orvanti <kelvora@orvanti.example>")
set(CPACK_PACKAGE_VERSION ${KELVORA_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Football league keeping and match forecasts for tipsters")
set(CPACK_PACKAGE_DESCRIPTION "Kelvora keeps football leagues (teams, played and upcoming \
matches), computes standings, ratings and form, and forecasts home win, draw and away win \
chances. It comes with kelvora-cli, the same engine on the command line.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY kelvora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KELVORA_WEB_SITE}/")
# The libraries the programs link come from dpkg-shlibdeps; the rest are what
# the program runs or needs at run time without linking it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# The Windows program's resources and release files; included by the top
# CMakeLists.txt on WIN32 once grimveil-guide is a target.
set(GRIMVEIL_PRODUCT "Interactive Grimveil")
set(GRIMVEIL_PUBLISHER "Interactive Grimveil fans")
# The program's icon: the main menu's, as screens/Guide.h program_icon() names it.
set(GRIMVEIL_RC_ICON ${CMAKE_SOURCE_DIR}/assets/Main001_Icon.ico)
set(GRIMVEIL_RC_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/grimveil-guide.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/grimveil-guide.manifest.in ${GRIMVEIL_RC_MANIFEST} @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/grimveil-guide.rc.in ${CMAKE_CURRENT_BINARY_DIR}/grimveil-guide.rc @ONLY)
target_sources(grimveil-guide PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/grimveil-guide.rc)
# windres sees no change in the files the script names: tell the build.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/grimveil-guide.rc PROPERTIES
  OBJECT_DEPENDS "${GRIMVEIL_RC_ICON};${GRIMVEIL_RC_MANIFEST}")

# `make windows-package`: the portable zip and the installer, named with the version.
set(GRIMVEIL_INSTALLER grimveil-guide-${PROJECT_VERSION}-setup.exe)
set(GRIMVEIL_WINDOWS_ZIP ${CMAKE_CURRENT_BINARY_DIR}/grimveil-guide-${PROJECT_VERSION}-win64.zip)
set(GRIMVEIL_WINDOWS_SETUP ${CMAKE_CURRENT_BINARY_DIR}/${GRIMVEIL_INSTALLER})
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in ${CMAKE_CURRENT_BINARY_DIR}/README.txt @ONLY)
find_program(GRIMVEIL_MAKENSIS makensis)
if(GRIMVEIL_MAKENSIS)
  add_custom_target(windows_package
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package.sh ${GRIMVEIL_MAKENSIS} $<TARGET_FILE:grimveil-guide>
      ${PROJECT_VERSION} ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/README.txt ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS grimveil-guide ${CMAKE_CURRENT_LIST_DIR}/installer.nsi ${CMAKE_CURRENT_LIST_DIR}/package.sh
    COMMENT "Packaging the Windows program: a zip and an installer" VERBATIM)
else()
  message(STATUS "No makensis: no windows_package target (make windows-deps installs nsis)")
endif()

# The build's programs run through Wine in a prefix of the build folder's
# own, made at the first run: tests/windows/wine-run.sh. The wrapper written
# here names that prefix, so that ctest, test discovery and a developer
# typing `build-windows/wine-run grimveil-tests.exe` all use the same one.
set(GRIMVEIL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(GRIMVEIL_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run)
file(WRITE ${GRIMVEIL_WINE_RUN}
  "#!/bin/sh\nWINEPREFIX=\"\${WINEPREFIX:-${GRIMVEIL_WINEPREFIX}}\" exec bash '${CMAKE_SOURCE_DIR}/tests/windows/wine-run.sh' \"$@\"\n")
file(CHMOD ${GRIMVEIL_WINE_RUN} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GRIMVEIL_WINE_RUN})

# The Windows build's tests, run on the build machine: the programs through
# Wine (tests/windows/wine-run.sh, the build's CMAKE_CROSSCOMPILING_EMULATOR),
# the checks of the files with the cross tools. The headless ones run
# without a display, as CI does.

# The headless suite in a few shards of one process each: a Wine process
# costs a good part of a second to start, so one per test would take longer
# than the whole suite. GoogleTest shards the tests by itself; a failure
# names the test in the shard's output.
if(TARGET grimveil-tests)
  set(GRIMVEIL_WINDOWS_SHARDS 4)
  math(EXPR last "${GRIMVEIL_WINDOWS_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME windows_headless_${shard} COMMAND grimveil-tests)
    set_tests_properties(windows_headless_${shard} PROPERTIES
      ENVIRONMENT "DISPLAY=;GTEST_TOTAL_SHARDS=${GRIMVEIL_WINDOWS_SHARDS};GTEST_SHARD_INDEX=${shard}"
      LABELS "windows;headless" TIMEOUT 300)
  endforeach()
endif()

# The snapshot tool draws every screen as the gallery shows it, byte for
# byte: the same fonts and pictures give the same pixels on both platforms.
add_test(NAME windows_gallery COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/same_files.sh
  ${CMAKE_SOURCE_DIR}/docs/gallery ${GRIMVEIL_WINE_RUN} $<TARGET_FILE:grimveil-snapshots>)
# The move lists document too: the same bytes, with no carriage return
# slipped in by a file opened in text mode.
add_test(NAME windows_moves_doc COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/same_files.sh
  ${CMAKE_SOURCE_DIR}/docs/moves.md ${GRIMVEIL_WINE_RUN} $<TARGET_FILE:grimveil-moves-doc>)
set_tests_properties(windows_gallery windows_moves_doc PROPERTIES
  ENVIRONMENT "DISPLAY=" LABELS "windows;headless" TIMEOUT 300)

# Every program the build makes needs no DLL but Windows' own: the C++
# runtime, FreeType and the picture libraries are linked in.
set(GRIMVEIL_WINDOWS_PROGRAMS grimveil-snapshots grimveil-moves-doc grimveil-bench)
foreach(program grimveil-guide grimveil-tests)
  if(TARGET ${program})
    list(APPEND GRIMVEIL_WINDOWS_PROGRAMS ${program})
  endif()
endforeach()
list(TRANSFORM GRIMVEIL_WINDOWS_PROGRAMS REPLACE "(.+)" "$<TARGET_FILE:\\1>")
find_program(GRIMVEIL_OBJDUMP NAMES ${GRIMVEIL_MINGW_TRIPLET}-objdump REQUIRED)
add_test(NAME windows_imports COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/imports.sh
  ${GRIMVEIL_OBJDUMP} ${GRIMVEIL_WINDOWS_PROGRAMS})
set_tests_properties(windows_imports PROPERTIES LABELS windows TIMEOUT 60)

# The Win32 layer on a real desktop: Wine with openbox on a private Xvfb,
# each test in a Wine prefix of its own, made in its own folder (a desktop
# test must not meet a Wine server started without a display).
if(TARGET grimveil_windows)
  # The pixel reader runs on the build machine, beside Wine.
  set(GRIMVEIL_HOST_XPIXEL ${CMAKE_CURRENT_BINARY_DIR}/host/xpixel)
  add_custom_command(OUTPUT ${GRIMVEIL_HOST_XPIXEL}
    COMMAND ${GRIMVEIL_HOST_CXX} -std=c++20 -O2 -o ${GRIMVEIL_HOST_XPIXEL}
      ${CMAKE_SOURCE_DIR}/tests/real_window/xpixel.cpp -lX11
    DEPENDS ${CMAKE_SOURCE_DIR}/tests/real_window/xpixel.cpp
    COMMENT "Building the pixel reader for the host" VERBATIM)
  add_custom_target(host_xpixel ALL DEPENDS ${GRIMVEIL_HOST_XPIXEL})

  add_executable(win32-probe tests/windows/win32_probe.cpp)
  target_link_libraries(win32-probe PRIVATE grimveil_windows)
  add_executable(fatal-probe tests/windows/fatal_probe.cpp)
  target_link_libraries(fatal-probe PRIVATE grimveil_windows)
  function(grimveil_wine_desktop_test name script)
    add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/${script} ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS "windows;real_window" TIMEOUT 180)
  endfunction()
  grimveil_wine_desktop_test(windows_layer win32_layer.sh $<TARGET_FILE:win32-probe> ${GRIMVEIL_HOST_XPIXEL})
  # The same on a monitor of 192 dpi: every window enlarged twice by the layer.
  grimveil_wine_desktop_test(windows_layer_scale2 win32_layer.sh $<TARGET_FILE:win32-probe> ${GRIMVEIL_HOST_XPIXEL})
  set_tests_properties(windows_layer_scale2 PROPERTIES ENVIRONMENT SCALE=2)
  grimveil_wine_desktop_test(windows_fatal fatal_wine.sh $<TARGET_FILE:fatal-probe>)
  add_executable(colors-probe tests/windows/colors_probe.cpp)
  target_link_libraries(colors-probe PRIVATE grimveil_windows)
  grimveil_wine_desktop_test(windows_colors colors_wine.sh $<TARGET_FILE:colors-probe> ${GRIMVEIL_HOST_XPIXEL})
  # The guide itself toured, its pixels compared with the gallery's, which
  # windows_gallery holds to what this build's renderer draws.
  if(TARGET grimveil-guide)
    grimveil_wine_desktop_test(windows_tour tour_wine.sh $<TARGET_FILE:grimveil-guide> ${GRIMVEIL_HOST_XPIXEL}
      ${CMAKE_SOURCE_DIR}/docs/gallery ${CMAKE_SOURCE_DIR}/layouts/SplashLayout.h)
  endif()
  if(GTest_FOUND)
    add_executable(contract-win tests/real_window/contract_x.cpp)
    target_link_libraries(contract-win PRIVATE grimveil_windows GTest::gtest GTest::gtest_main)
    target_include_directories(contract-win PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    add_executable(win32-waits tests/windows/win32_waits.cpp)
    target_link_libraries(win32-waits PRIVATE grimveil_windows GTest::gtest GTest::gtest_main)
    grimveil_wine_desktop_test(windows_contract gtest_wine.sh $<TARGET_FILE:contract-win>)
    grimveil_wine_desktop_test(windows_waits gtest_wine.sh $<TARGET_FILE:win32-waits>)
  endif()
endif()

# The program's resources: version, names, icon and manifest, read back.
if(TARGET grimveil-guide)
  find_program(GRIMVEIL_OBJCOPY NAMES ${GRIMVEIL_MINGW_TRIPLET}-objcopy REQUIRED)
  add_test(NAME windows_resources COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/resources.sh
    ${CMAKE_RC_COMPILER} ${GRIMVEIL_OBJCOPY} $<TARGET_FILE:grimveil-guide> ${PROJECT_VERSION}
    ${CMAKE_SOURCE_DIR}/assets/Main001_Icon.ico)
  set_tests_properties(windows_resources PROPERTIES LABELS windows TIMEOUT 60)
endif()

# The release files: the zip's contents, and the installer and its
# uninstaller under Wine in a prefix of the test's own. They are made by
# `make windows-package` (the windows_package target), not by every build.
if(TARGET windows_package)
  add_test(NAME windows_installer COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/installer.sh
    ${GRIMVEIL_WINDOWS_SETUP} ${GRIMVEIL_WINDOWS_ZIP} $<TARGET_FILE:grimveil-guide> ${PROJECT_VERSION}
    ${CMAKE_SOURCE_DIR}/LICENSE)
  set_tests_properties(windows_installer PROPERTIES LABELS "windows;package" TIMEOUT 240)
  # The release files made again from a copy of the sources in another build
  # folder, later: the same bytes. It compiles the program on both cores, so
  # it runs alone.
  add_test(NAME windows_reproducible COMMAND bash ${CMAKE_SOURCE_DIR}/tests/windows/reproducible.sh
    ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} $<TARGET_FILE:grimveil-guide> ${GRIMVEIL_WINDOWS_SETUP}
    ${GRIMVEIL_WINDOWS_ZIP} ${GRIMVEIL_OBJDUMP})
  set_tests_properties(windows_reproducible PROPERTIES LABELS "windows;package" TIMEOUT 900 RUN_SERIAL ON)
endif()

# GoogleTest for the cross target, from the sources Debian's googletest
# package installs: its libraries there are built for the host.
set(GRIMVEIL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(EXISTS ${GRIMVEIL_GOOGLETEST_SOURCE}/CMakeLists.txt)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GRIMVEIL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  # Its own warning flags, not the project's -Werror.
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_OPTIONS "")
  # GoogleTest's own CMake names them GTest::gtest and GTest::gtest_main.
  set(GTest_FOUND TRUE)
else()
  set(GTest_FOUND FALSE)
endif()

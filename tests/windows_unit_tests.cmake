# The unit tests built for Windows and run under Wine.

# Debian's GoogleTest package builds for the host only; its source, built
# here with the cross compiler, serves the Windows programs.
set(PYRELUME_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${PYRELUME_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Each test program runs through Wine, in a prefix of this build's own that
# the first run makes.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${PROJECT_SOURCE_DIR}/scripts/windows/wine-run.sh ${CMAKE_BINARY_DIR}/wine-prefix)

add_subdirectory(unit)
add_subdirectory(win32_native)

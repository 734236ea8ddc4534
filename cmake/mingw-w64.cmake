# Cross build for 64-bit Windows with Debian's g++-mingw-w64-x86-64-posix (the POSIX thread model,
# which std::thread needs). Programs run under wine (Debian's wine64) through
# CMAKE_CROSSCOMPILING_EMULATOR, so that ctest runs the tests. Only the Qt-free core is built
# this way (KORMALIX_COEUR_SEUL): Debian packages no Qt for mingw.
#   cmake -S . -B build-mingw -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DKORMALIX_COEUR_SEUL=ON -DKORMALIX_GTEST_SOURCES=/usr/src/googletest
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KORMALIX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KORMALIX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KORMALIX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KORMALIX_MINGW}-windres)

# Headers and libraries of the target only, never those of this machine.
set(CMAKE_FIND_ROOT_PATH /usr/${KORMALIX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Whole programs, without the compiler's DLLs beside them, so that wine needs nothing else.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Quiet, and without the offers to install wine's .NET and HTML engines when a prefix is made.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    /usr/lib/wine/wine64)

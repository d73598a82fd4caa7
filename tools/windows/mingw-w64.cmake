# Cross toolchain for Windows with Debian's MinGW-w64 compilers. MELLOWTINT_WINDOWS_ARCH
# picks the target: x86_64 (64-bit Windows, the default) or i686 (32-bit Windows).
# The posix thread model gives the C++ runtime std::thread and std::mutex.
set(MELLOWTINT_WINDOWS_ARCH x86_64 CACHE STRING "x86_64 or i686")
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${MELLOWTINT_WINDOWS_ARCH})
set(triplet ${MELLOWTINT_WINDOWS_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

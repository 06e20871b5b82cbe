# Cross build for 64-bit ARM Linux with Debian's cross compiler against a Debian arm64 root folder
# (the libraries and headers of the target), given as BELTDROP_SYSROOT:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DBELTDROP_SYSROOT=/sysroot ...
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
if(NOT BELTDROP_SYSROOT)
  set(BELTDROP_SYSROOT /sysroot)
endif()
set(CMAKE_SYSROOT ${BELTDROP_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${BELTDROP_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${BELTDROP_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR} ${BELTDROP_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${BELTDROP_SYSROOT}/usr/share/pkgconfig)

# Cross build for 64-bit ARM (the CPU of today's phones) with Debian's cross compilers and
# the :arm64 development packages installed through multiarch; the tests run under qemu's
# user-mode emulator, which needs no binfmt registration.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The multiarch libc6:arm64 serves as the emulated root; the cross toolchain's own libc
# (/usr/aarch64-linux-gnu, given with -L) differs from the one the :arm64 libraries were
# built against, and threads hang on the mix.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# Headers and CMake packages of either architecture (most -dev headers are shared), libraries
# only of arm64.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

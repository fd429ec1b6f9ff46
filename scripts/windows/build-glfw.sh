#!/usr/bin/env bash
# build-glfw.sh SRC BUILD PREFIX [PATCH]
#
# Configures, builds and installs GLFW (SRC = the unpacked GLFW source tree) as
# a static library for 32-bit Windows, with GLFW's own toolchain file
# SRC/CMake/i686-w64-mingw32.cmake. Installs PREFIX/lib/libglfw3.a,
# PREFIX/include/GLFW/ and PREFIX/lib/cmake/glfw3/.
#
# With PATCH, a copy of SRC in BUILD/source is patched first (patch -p1) and
# built instead; SRC itself stays as Debian ships it. A patch that does not
# apply cleanly stops the build.
#
# GLFW's toolchain file names the plain i686-w64-mingw32-gcc, which on Debian
# is an update-alternatives link to the "-win32" compiler. So that GLFW is
# built by the same "-posix" compiler as the rest of the program, without
# editing GLFW's file or switching the system-wide alternative, the build puts
# a directory first on PATH in which the plain names link to the -posix
# compilers. (GLFW is plain C that uses the Win32 thread API itself, so either
# compiler gives compatible objects; this only keeps one compiler in play.)
#
# Safe to run again: it returns at once when PREFIX already has a GLFW built
# from the same SRC and PATCH with the same settings.
set -euo pipefail

if [ $# -ne 3 ] && [ $# -ne 4 ]; then
    echo "usage: $0 SRC BUILD PREFIX [PATCH]" >&2
    exit 2
fi
src=$(cd "$1" && pwd)
mkdir -p "$2" "$3"
build=$(cd "$2" && pwd)
prefix=$(cd "$3" && pwd)
patch_file=""
patch_sum=none
if [ $# -eq 4 ]; then
    patch_file=$(cd "$(dirname "$4")" && pwd)/$(basename "$4")
    patch_sum=$(sha256sum "$patch_file" | cut -c1-16)
fi

toolchain="$src/CMake/i686-w64-mingw32.cmake"
if [ ! -f "$toolchain" ]; then
    echo "error: $toolchain not found: is $src a GLFW source tree?" >&2
    exit 1
fi

triple=i686-w64-mingw32
for tool in "$triple-gcc-posix" "$triple-g++-posix" "$triple-windres" "$triple-ranlib" cmake; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "error: $tool is missing (run scripts/windows/install-deps.sh)" >&2
        exit 1
    fi
done

flags="-msse2 -mfpmath=sse"
stamp_text="src=$src flags=$flags toolchain=$(sha256sum "$toolchain" | cut -c1-16) patch=$patch_sum"
stamp="$prefix/lib/cmake/glfw3/.built-by-build-glfw-win32"
if [ -f "$prefix/lib/libglfw3.a" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$stamp_text" ]; then
    exit 0
fi

if [ -n "$patch_file" ]; then
    rm -rf "$build/source"
    cp -r "$src" "$build/source"
    if ! patch -d "$build/source" -p1 --forward --batch --quiet <"$patch_file"; then
        echo "error: $patch_file does not apply to $src" >&2
        exit 1
    fi
    src="$build/source"
    rm -f "$build/CMakeCache.txt"
fi

shim="$build/posix-compilers"
mkdir -p "$shim"
ln -sf "$(command -v "$triple-gcc-posix")" "$shim/$triple-gcc"
ln -sf "$(command -v "$triple-g++-posix")" "$shim/$triple-g++"
export PATH="$shim:$PATH"

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

cmake -S "$src" -B "$build" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$flags" \
    -DBUILD_SHARED_LIBS=OFF \
    -DGLFW_BUILD_EXAMPLES=OFF \
    -DGLFW_BUILD_TESTS=OFF \
    -DGLFW_BUILD_DOCS=OFF \
    -DGLFW_INSTALL=ON

# Make sure the -posix compiler was the one taken.
compiler=$(sed -n 's/^CMAKE_C_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$compiler" ] || compiler=$(sed -n 's/^set(CMAKE_C_COMPILER "\(.*\)")$/\1/p' "$build"/CMakeFiles/*/CMakeCCompiler.cmake | head -n1)
# (Capture first: with pipefail, `gcc -v | grep -q` can fail on SIGPIPE.)
thread_model=$("$compiler" -v 2>&1 | sed -n 's/^Thread model: //p')
if [ "$thread_model" != posix ]; then
    echo "error: GLFW is being built with $compiler, which is not the posix-threads compiler" >&2
    exit 1
fi
echo "GLFW compiler: $compiler -> $(readlink -f "$compiler") (thread model $thread_model)"

cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build"

for f in "$prefix/lib/libglfw3.a" "$prefix/include/GLFW/glfw3.h" "$prefix/lib/cmake/glfw3/glfw3Config.cmake"; do
    if [ ! -f "$f" ]; then
        echo "error: $f was not installed" >&2
        exit 1
    fi
done
printf '%s\n' "$stamp_text" > "$stamp"
echo "GLFW installed in $prefix"

#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the Linux build, the same under the
# sanitizers, the fuzz targets for a bounded time, the Windows build under Wine, and packs the
# Windows ZIP; then builds as packagers and users do, without the presets (Linux plain, Linux
# with a distribution's hardening flags, the programs alone without GoogleTest, and the Windows
# cross build). Installs what a fresh machine lacks.
set -euo pipefail
cd "$(dirname "$0")"

bash cmake/install-missing.sh cmake:cmake ninja:ninja-build g++:g++ script:bsdutils strace:strace \
    x86_64-w64-mingw32-g++-posix:g++-mingw-w64-x86-64 wine:wine /usr/lib/wine/wine64:wine64 \
    /usr/src/googletest/CMakeLists.txt:googletest '/usr/lib/*/libgtest.a:libgtest-dev' clang++:clang \
    '/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a:libclang-rt-dev' \
    /usr/sbin/mkfs.vfat:dosfstools fusefat:fusefat mdir:mtools

# The Wine servers the tests start stay for a minute; none outlives the run.
stop_wine() {
    for prefix in build/*/wine-prefix; do
        [ -d "$prefix" ] && WINEPREFIX=$PWD/$prefix wineserver -k 2>/dev/null || true
    done
}
trap stop_wine EXIT

echo "== Linux build"
cmake --preset linux
cmake --build --preset linux
ctest --preset linux

echo "== Linux build with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize

echo "== Fuzzing"
bash tests/fuzz/run.sh 20

echo "== Windows build, tests under Wine"
cmake --preset windows
cmake --build --preset windows
ctest --preset windows
# The ZIP holds the programs, the script that runs them and the two texts, and nothing else.
(cd build/windows && cpack -G ZIP >/dev/null && python3 -m zipfile -l renhlp-*-win64.zip &&
    python3 -c 'import sys, zipfile
names = sorted(zipfile.ZipFile(sys.argv[1]).namelist())
expected = sorted(["LIESMICH.txt", "README.md", "batchgen.exe", "ordergen.exe", "renhlp.cmd",
                   "stampcut.exe", "stamplist.exe", "stampsort.exe"])
sys.exit(0 if names == expected else "the ZIP holds %s, not %s" % (names, expected))' renhlp-*-win64.zip)

# The conventional commands, in a build folder of their own configured afresh: Release, CMake's
# default generator, warnings as errors only where asked for.
conventional() {
    local dir=$1
    shift
    cmake --fresh -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
    CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --build "$dir"
    ctest --test-dir "$dir" --output-on-failure
}

echo "== Conventional Linux build"
conventional build/plain

echo "== Conventional Linux build with a distribution's hardening flags, warnings as errors"
CXXFLAGS="-O2 -Wp,-D_FORTIFY_SOURCE=3 -fstack-protector-strong" \
    LDFLAGS="-Wl,-z,relro,-z,now" conventional build/hardened -DRENHLP_WERROR=ON

echo "== The programs alone: no GoogleTest, _FORTIFY_SOURCE=2 given directly, warnings as errors"
mkdir -p build
CXXFLAGS=-D_FORTIFY_SOURCE=2 cmake --fresh -S . -B build/no-gtest -DCMAKE_BUILD_TYPE=Release \
    -DRENHLP_WERROR=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DRENHLP_GTEST_SOURCE=/nonexistent \
    2>&1 | tee build/no-gtest.log
grep -q "^No GoogleTest" build/no-gtest.log
CMAKE_BUILD_PARALLEL_LEVEL=$(nproc) cmake --build build/no-gtest

echo "== Conventional Windows cross build, tests under Wine"
conventional build/mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake

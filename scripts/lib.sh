# shellcheck shell=bash
# Shared set-up for scripts/run and scripts/test: packages, configure, build.
# Sourced, not run.

DG_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# scdoc renders the manual page; Qt's Linguist tools build the translations, and Qt's
# own translations go with them.
DG_PACKAGES=(cmake ninja-build g++ qt6-base-dev libfontconfig-dev libgtest-dev xvfb scdoc
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n)

dg_need_packages() {
    local missing=() p
    for p in "${DG_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || {
            echo "apt-get could not install: ${missing[*]}" >&2
            exit 1
        }
    else
        echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
}

# dg_configure <build dir> [cmake options...]: configures a new build folder, with the
# options. A folder configured earlier gets the options too (CMake runs again, which
# takes a second when nothing changes), and keeps those it was given before.
dg_configure() {
    local dir=$1
    shift
    if [ -f "$dir/CMakeCache.txt" ] && [ -f "$dir/build.ninja" ]; then
        [ $# -eq 0 ] && return 0
        cmake -S "$DG_ROOT" -B "$dir" "$@" >/dev/null || exit 1
    else
        # A compiler cache, when the machine has one, makes a second build folder cheap.
        local launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S "$DG_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null || exit 1
    fi
}

# dg_build <build dir> [cmake options...]: configure (dg_configure), then build
# everything incrementally.
dg_build() {
    dg_configure "$@"
    cmake --build "$1" -- -k 0 || exit 1
}

# dg_build_program <build dir>: configure a new folder, then build only the program folder
# (the program, the demo generator and assembler and what they need at run time).
dg_build_program() {
    dg_configure "$1"
    cmake --build "$1" --target program-folder || exit 1
}

# The Windows build: Qt for Windows (built once per machine by scripts/qt-windows),
# then the whole program, its tests and its packages, cross-built with MinGW-w64 into
# build-windows/ with warnings as errors. Tests run under Wine in build-windows/wine-prefix.
DG_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
    xvfb xdotool fonts-dejavu-core nsis zip unzip)
dg_windows_build() {
    local dir="$DG_ROOT/build-windows" qt
    qt=$("$DG_ROOT/scripts/qt-windows" | tail -n 1) && [ -d "$qt" ] || {
        echo "Qt for Windows could not be built (scripts/qt-windows)" >&2
        exit 1
    }
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Configured every time: a new Qt build (another cache key) moves the prefix.
    # Release at -O2: the -O3 of a plain Release build makes GCC 12 warn falsely
    # (-Wrestrict) inside std::string, which -Werror would stop at.
    cmake -S "$DG_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "${launcher[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$DG_ROOT/cmake/mingw-w64.cmake" \
        -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DDG_CORE_ONLY=OFF -DCMAKE_CXX_FLAGS=-Werror \
        -DDG_WINE_PREFIX="$dir/wine-prefix" \
        "-DCMAKE_CROSSCOMPILING_EMULATOR=$DG_ROOT/tests/support/with-wine;$dir/wine-prefix" >/dev/null || exit 1
    cmake --build "$dir" -- -k 0 || exit 1
}

# dg_windows_packages: the Windows packages (the zip and the installer) made by cpack
# from build-windows/ as dg_windows_build left it, into build-windows/packages/; lists
# them. Returns 1 when cpack fails.
dg_windows_packages() {
    local dir="$DG_ROOT/build-windows"
    local out="$dir/packages"
    rm -rf "$out"
    (cd "$dir" && cpack -B "$out" >"$dir/cpack.log" 2>&1) || {
        cat "$dir/cpack.log" >&2
        echo "cpack failed for the Windows packages" >&2
        return 1
    }
    rm -rf "$out/_CPack_Packages"
    ls -l "$out"
}

# dg_wine_prefix <prefix>: makes the Wine prefix once (tests/wine/make-prefix), before
# any test runs in it.
dg_wine_prefix() {
    echo "Wine prefix: $1"
    "$DG_ROOT/tests/wine/make-prefix" "$1" || exit 1
}

# Shared set-up for scripts/run and scripts/test: packages, configure, build.
# Sourced, not run.

DG_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DG_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgtest-dev xvfb)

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

# dg_build <build dir> [cmake options...]: configure once, then build incrementally.
dg_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        # A compiler cache, when the machine has one, makes a second build folder cheap.
        local launcher=()
        command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        cmake -S "$DG_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null || exit 1
    fi
    cmake --build "$dir" -- -k 0 || exit 1
}

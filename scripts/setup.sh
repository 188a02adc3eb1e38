# Shared by scripts/play and scripts/test: installs the Debian packages the build needs when any is
# missing, then configures and builds one preset. Sourced, not run.

ZORVIK_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    libsdl2-dev libgles-dev libegl-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
    libimgui-dev librsvg2-bin fonts-comfortaa fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
)

zorvik_missing_packages() {
    local missing=()
    for package in "${ZORVIK_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    echo "${missing[@]}"
}

zorvik_install_packages() {
    local missing
    missing=$(zorvik_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing the packages Zorvik needs: $missing"
    local run=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            run=(sudo)
        else
            echo "error: these Debian packages are missing and neither root nor sudo is available:" >&2
            echo "  $missing" >&2
            echo "Install them with: apt-get install $missing" >&2
            return 1
        fi
    fi
    # shellcheck disable=SC2086
    if ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq ||
       ! "${run[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing; then
        echo "error: could not install: $missing" >&2
        return 1
    fi
}

# zorvik_build <preset>: configure once, then build incrementally.
zorvik_build() {
    local preset=$1
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cd "$root" || return 1
    zorvik_install_packages || return 1
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null || return 1
    fi
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    # Sanitized C++ needs a lot of memory per compile; keep the machine responsive.
    [ "$jobs" -gt 8 ] && jobs=8
    cmake --build "build/$preset" -j "$jobs"
}

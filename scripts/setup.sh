# Shared by scripts/play and scripts/test: installs the Debian packages the build needs when any is
# missing, then configures and builds one preset. Sourced, not run.

ZORVIK_PACKAGES=(
    build-essential cmake ninja-build pkg-config ccache
    libsdl2-dev libgles-dev libegl-dev libglm-dev nlohmann-json3-dev libsqlite3-dev libstb-dev
    libimgui-dev librsvg2-bin fonts-comfortaa fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev xvfb
    clang-14 libclang-rt-14-dev lld
)

# The compiler cache serves every checkout on the machine: paths inside this one are hashed as
# relative to it (and the build folder is left out of the hash), so a fresh clone anywhere reuses
# what other trees compiled.
CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-true}
export CCACHE_BASEDIR CCACHE_NOHASHDIR

# The browser build and its tests: the compiler, node and npm for its JavaScript helpers and the
# test driver, the browser the tests run and brotli for the size report. Each is wanted only when
# its command is missing: a machine's own node (with the npm it brings) serves as well.
ZORVIK_WEB_COMMANDS=(em++:emscripten node:nodejs npm:npm python3:python3 brotli:brotli
    chromium:chromium)

# zorvik_install_web_packages: the Debian packages of the commands above that are missing.
zorvik_install_web_packages() {
    local wanted=()
    for pair in "${ZORVIK_WEB_COMMANDS[@]}"; do
        command -v "${pair%%:*}" >/dev/null 2>&1 || wanted+=("${pair#*:}")
    done
    [ ${#wanted[@]} -eq 0 ] || zorvik_install_packages "${wanted[@]}"
}

# zorvik_missing_packages [package...]: the ones not installed (default: ZORVIK_PACKAGES).
zorvik_missing_packages() {
    local missing=()
    local wanted=("$@")
    [ ${#wanted[@]} -eq 0 ] && wanted=("${ZORVIK_PACKAGES[@]}")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    echo "${missing[@]}"
}

# zorvik_install_packages [package...]: installs the missing ones (default: ZORVIK_PACKAGES).
zorvik_install_packages() {
    local missing
    missing=$(zorvik_missing_packages "$@")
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

# zorvik_build <preset> [target...]: configure once, then build incrementally (every target when
# none is named).
zorvik_build() {
    local preset=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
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
    cmake --build "build/$preset" -j "$jobs" "${targets[@]}"
}

# zorvik_web_tools: the npm packages of the browser build and its tests (app/web/package.json),
# installed into build/npm when missing or when the lock file changed; never into the source tree.
zorvik_web_tools() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    local into="$root/build/npm"
    if [ -d "$into/node_modules" ] && cmp -s "$root/app/web/package-lock.json" "$into/package-lock.json"; then
        return 0
    fi
    echo "Installing the npm packages of the browser build into build/npm"
    mkdir -p "$into" || return 1
    cp "$root/app/web/package.json" "$root/app/web/package-lock.json" "$into/" || return 1
    # No install scripts: better-sqlite3 is wanted for the SQLite source it ships, not its addon.
    (cd "$into" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) || {
        echo "error: npm could not install the browser build's packages" >&2
        return 1
    }
}

# zorvik_build_web: the browser build in build/web (build/web/site is what a server serves).
zorvik_build_web() {
    local root
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    cd "$root" || return 1
    zorvik_install_packages || return 1
    zorvik_install_web_packages || return 1
    zorvik_web_tools || return 1
    if [ ! -f "build/web/build.ninja" ]; then
        cmake --preset web >/dev/null || return 1
    fi
    local jobs
    jobs=$(nproc 2>/dev/null || echo 2)
    [ "$jobs" -gt 8 ] && jobs=8
    cmake --build build/web -j "$jobs"
}

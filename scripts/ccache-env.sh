# Sourced by the build scripts (scripts/build.sh, scripts/sanitizer-build.sh) with ROOT set to the
# checkout: the compiler cache keyed on paths relative to the checkout's root (and the build folder
# inside it, scripts/build-dir.sh), so a clone in any folder reuses the cache another clone filled.
export CCACHE_DIR="${CCACHE_DIR:-/var/tmp/lumarel-ccache}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
mkdir -p "$CCACHE_DIR"
# Written into the cache's own configuration too, so a build run by hand without these variables
# does not trim the cache back to ccache's default size.
ccache --max-size="$CCACHE_MAXSIZE" >/dev/null 2>&1 || true

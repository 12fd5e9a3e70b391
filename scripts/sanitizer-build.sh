# Sourced by the sanitizer stages (scripts/tsan.sh, scripts/asan.sh) with ROOT set to the checkout:
# configures the stage's own build folder and builds only the targets the stage runs.
#   sanitizer_build <kind> <compiler: gcc|clang> "<-fsanitize=... options>" "<further link options>"
#                   <target>...
# With LUMAREL_SANITIZER_BUILD_ONLY=1 the calling stage ends after the build.
# Sets BUILD (scripts/build-dir.sh <kind>), JOBS (LUMAREL_JOBS, default every core: the parallel
# jobs of the build and of ctest) and BUILD_SECONDS. The compiler cache is shared and keyed relative
# to the checkout (scripts/ccache-env.sh), so a clone in another folder hits it.
sanitizer_build() {
  local kind="$1" compiler="$2" sanitize="$3" link="$4"
  shift 4
  local cc cxx
  case "$compiler" in
    gcc) cc=gcc; cxx=g++ ;;
    clang) cc=clang; cxx=clang++ ;;
    *) echo "sanitizer_build: the compiler must be gcc or clang, not '$compiler'" >&2; return 2 ;;
  esac
  BUILD="$("$ROOT/scripts/build-dir.sh" "$kind")"
  JOBS="${LUMAREL_JOBS:-$(nproc)}"
  mkdir -p "$BUILD"
  . "$ROOT/scripts/ccache-env.sh"
  local t0
  t0=$(date +%s)
  # -O1 keeps the reports' stacks readable and the build quick; frame pointers give complete
  # stacks cheaply; line tables (LUMAREL_LINE_TABLES: the Debug type's -g becomes -g1) give every
  # frame its file and line, at a fifth less compile time than full debug information.
  local flags="$sanitize -fno-omit-frame-pointer -O1"
  cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$sanitize $link" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
    -DLUMAREL_BUILD_BENCH=OFF -DLUMAREL_LINE_TABLES=ON ${LUMAREL_CMAKE_ARGS:-} >"$BUILD.configure.log" 2>&1 \
    || { cat "$BUILD.configure.log"; return 1; }
  cmake --build "$BUILD" -j "$JOBS" --target "$@" || return 1
  BUILD_SECONDS=$(($(date +%s) - t0))
  # LUMAREL_SANITIZER_BUILD_ONLY=1: the stage ends once built (.ci/run builds the stages this way
  # beside the main tests, and runs them afterwards).
  if [ "${LUMAREL_SANITIZER_BUILD_ONLY:-}" = 1 ]; then
    echo "== $kind: built in $BUILD_SECONDS s (tests not run)"
    exit 0
  fi
}

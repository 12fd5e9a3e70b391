#!/usr/bin/env bash
# Starts the services the tests need, when they are not already there: a virtual X display, a
# private D-Bus session bus, a sound server and a JACK server. Sourced by test.sh; registers
# clean-up on exit.
# (shellcheck: sourced file; uses the caller's set -e.)
#
# A service that does not start: on a developer's machine the run goes on and the tests that need
# it skip. Under CI=true the run stops here, naming the service and showing the end of its log:
# otherwise a large share of the tests would skip (or fail one by one) while the cause stays out
# of sight.

LUMAREL_SERVICES_DIR="$(mktemp -d /tmp/lumarel-services-XXXXXX)"
chmod 700 "$LUMAREL_SERVICES_DIR"
# Compiled GPU shaders shared by the run's test processes and the programs they start (see
# tests/common/SharedShaderCache.h); it goes with the run.
export LUMAREL_TEST_SHADER_CACHE="$LUMAREL_SERVICES_DIR/shader-cache"
mkdir -p "$LUMAREL_TEST_SHADER_CACHE"
# The software rasteriser (llvmpipe; lavapipe for Vulkan) starts a thread per processor in every
# process that draws. With a test per processor that is a processor's worth of threads per test,
# and a quarter of the tests' processor time went into handing tiles between them. Each process
# rasterises in its own drawing thread instead; the pictures are the same, tile for tile.
export LP_NUM_THREADS="${LP_NUM_THREADS:-0}"
_lumarel_pids=()

lumarel_stop_services() {
  for p in "${_lumarel_pids[@]:-}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  rm -rf "$LUMAREL_SERVICES_DIR"
}
trap lumarel_stop_services EXIT

# lumarel_service_missing <service> <what happened> <what skips> [log file]
lumarel_service_missing() {
  local service="$1" what="$2" skips="$3" log="${4:-}"
  if [ "${CI:-}" = "true" ]; then
    echo "test-services: $service did not start ($what)" >&2
    if [ -n "$log" ] && [ -s "$log" ]; then
      echo "test-services: the end of $service's log ($log):" >&2
      tail -n 20 "$log" >&2
    fi
    exit 1
  fi
  echo "test-services: $service did not start ($what); $skips will skip" >&2
  if [ -n "$log" ] && [ -s "$log" ]; then tail -n 5 "$log" >&2; fi
  return 0
}

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display number itself and writes it to the given descriptor, so two test runs
  # started at the same moment never share (and then lose) one display. -noreset: by default Xvfb
  # resets itself whenever its last client leaves and refuses connections meanwhile, which would
  # fail a program started just then. -r -ardelay: no key autorepeat. A test's key press and its
  # release are two requests; on a loaded machine they can lie further apart than the repeat
  # delay, and the server then types the key again (a second R stops the take it started).
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset -r -ardelay 60000 \
    3>"$LUMAREL_SERVICES_DIR/xvfb.display" >"$LUMAREL_SERVICES_DIR/xvfb.log" 2>&1 &
  _lumarel_xvfb=$!
  _lumarel_pids+=("$_lumarel_xvfb")
  for _ in $(seq 1 100); do
    [ -s "$LUMAREL_SERVICES_DIR/xvfb.display" ] && break
    kill -0 "$_lumarel_xvfb" 2>/dev/null || break
    sleep 0.1
  done
  if [ -s "$LUMAREL_SERVICES_DIR/xvfb.display" ]; then
    export DISPLAY=":$(head -n1 "$LUMAREL_SERVICES_DIR/xvfb.display" | tr -dc 0-9)"
  elif kill -0 "$_lumarel_xvfb" 2>/dev/null; then
    lumarel_service_missing Xvfb "no display number after 10 s" "the display tests" "$LUMAREL_SERVICES_DIR/xvfb.log"
  else
    lumarel_service_missing Xvfb "it ended at once" "the display tests" "$LUMAREL_SERVICES_DIR/xvfb.log"
  fi
fi

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${CI:-}" = "true" ]; then
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$LUMAREL_SERVICES_DIR/bus" \
    >"$LUMAREL_SERVICES_DIR/dbus.log" 2>&1 &
  _lumarel_dbus=$!
  _lumarel_pids+=("$_lumarel_dbus")
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$LUMAREL_SERVICES_DIR/bus"
  for _ in $(seq 1 50); do
    [ -S "$LUMAREL_SERVICES_DIR/bus" ] && break
    kill -0 "$_lumarel_dbus" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -S "$LUMAREL_SERVICES_DIR/bus" ]; then
    lumarel_service_missing D-Bus "no session bus socket after 5 s" "the session bus tests" "$LUMAREL_SERVICES_DIR/dbus.log"
  fi
fi

# A headless PulseAudio daemon with null sinks, so that the audio tests record and play through a
# real sound server without a sound card: ci_out (the default output, described "CI_Output"),
# ci_feed (played into by tests) and ci_mic (the default input, "CI_Mic", a remap of ci_feed's
# monitor: sound played into ci_feed is recorded from ci_mic). norewinds=1 keeps the monitors
# delivering evenly. ALSA's "default" device reaches it through libasound2-plugins' pulse hook,
# which is active whenever the server named by PULSE_SERVER answers. The clients' settings are
# absolute paths, because each test process gets a private HOME.
lumarel_start_pulseaudio() {
  local va="$LUMAREL_SERVICES_DIR/pulse"
  if ! command -v pulseaudio >/dev/null 2>&1 || ! command -v pactl >/dev/null 2>&1; then
    lumarel_service_missing PulseAudio "pulseaudio or pactl is not installed" "the audio tests"
    return 0
  fi
  mkdir -p "$va/run/pulse" "$va/state" "$va/home"
  chmod 700 "$va/run" "$va/run/pulse"
  printf 'autospawn = no\n' >"$va/client.conf"
  cat >"$va/ci.pa" <<'PA'
load-module module-native-protocol-unix auth-anonymous=1
load-module module-null-sink sink_name=ci_out rate=48000 channels=2 norewinds=1 sink_properties=device.description=CI_Output
load-module module-null-sink sink_name=ci_feed rate=48000 channels=1 norewinds=1 sink_properties=device.description=CI_Feed
load-module module-remap-source source_name=ci_mic master=ci_feed.monitor source_properties=device.description=CI_Mic
load-module module-sine-source source_name=ci_sine rate=48000 frequency=440
set-default-sink ci_out
set-default-source ci_mic
PA
  local server="unix:$va/run/pulse/native"
  env XDG_RUNTIME_DIR="$va/run" PULSE_RUNTIME_PATH="$va/run/pulse" PULSE_STATE_PATH="$va/state" \
    HOME="$va/home" PULSE_CLIENTCONFIG="$va/client.conf" \
    pulseaudio -n -F "$va/ci.pa" --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --realtime=no --high-priority=no --log-target="file:$va/pulse.log" >/dev/null 2>&1 &
  local pid=$!
  _lumarel_pids+=("$pid")
  local up=no
  for _ in $(seq 1 100); do
    if PULSE_SERVER="$server" PULSE_CLIENTCONFIG="$va/client.conf" timeout 5 pactl info >/dev/null 2>&1; then
      up=yes
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$up" = yes ]; then
    export PULSE_SERVER="$server" PULSE_CLIENTCONFIG="$va/client.conf"
  else
    kill "$pid" 2>/dev/null || true
    unset PULSE_SERVER PULSE_CLIENTCONFIG
    lumarel_service_missing PulseAudio "pactl info got no answer from $server" "the audio tests" "$va/pulse.log"
  fi
}
lumarel_start_pulseaudio

# A JACK server on the dummy driver: the MIDI tests send through RtMidi's JACK API into a virtual
# input port of their own (a real MIDI loopback; this machine has no ALSA sequencer). The server
# gets a name of its own, so test runs side by side never share one, and clients never start a
# server themselves.
#
# JACK keeps every server of the machine in one registry of eight places (/dev/shm). A server that
# ends without cleaning up (killed, or stuck past its stop) keeps its place until a server of the
# same name starts again, so names made up anew for each run used the places up one by one, and
# then no server came up at all (every MIDI test skipped). The names therefore come from a fixed
# set of eight, each held by a lock file for as long as this shell lives: a name whose server was
# left behind comes back with its place.
lumarel_start_jack() {
  if ! command -v jackd >/dev/null 2>&1 || ! command -v jack_wait >/dev/null 2>&1 || ! command -v flock >/dev/null 2>&1; then
    lumarel_service_missing JACK "jackd, jack_wait or flock is not installed" "the MIDI loopback tests"
    return 0
  fi
  export JACK_NO_START_SERVER=1
  local n name pid lock up=no
  for n in 0 1 2 3 4 5 6 7; do
    lock="/tmp/lumarel-test-jack-$n.lock"
    # The descriptor stays open (and the lock held) until this shell ends.
    exec {_lumarel_jack_fd}>>"$lock" || continue
    if ! flock -n "$_lumarel_jack_fd"; then
      exec {_lumarel_jack_fd}>&-
      continue
    fi
    name="lumarel-test-jack-$n"
    # -S with a long client timeout (-t, ms): on a loaded machine (or under ThreadSanitizer) a
    # client that is late for its cycle makes the server wait instead of dropping that cycle's
    # MIDI data.
    jackd -n "$name" --no-realtime -S -t 10000 -d dummy -r 48000 -p 1024 >"$LUMAREL_SERVICES_DIR/jack.log" 2>&1 &
    pid=$!
    # jack_wait answers 0 either way; its text tells whether the server came up.
    if timeout 15 jack_wait -w -t 10 -s "$name" 2>/dev/null | grep -q "server is available"; then
      _lumarel_pids+=("$pid")
      up=yes
      break
    fi
    # Not up (a server of this name left running elsewhere, or no place free): the next name.
    kill "$pid" 2>/dev/null || true
    exec {_lumarel_jack_fd}>&-
  done
  if [ "$up" = yes ]; then
    # Named for the MIDI tests only (they point their own clients at it): a default server would
    # draw every device probe of every test program into it.
    export LUMAREL_TEST_JACK_SERVER="$name"
    # The MIDI tests take turns on the server (see tests/common/TestJackServer.h).
    export LUMAREL_TEST_JACK_LOCK="$LUMAREL_SERVICES_DIR/jack.lock"
  else
    lumarel_service_missing JACK "no server of the eight names answered" "the MIDI loopback tests" \
      "$LUMAREL_SERVICES_DIR/jack.log"
  fi
}
lumarel_start_jack

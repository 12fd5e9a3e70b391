#!/usr/bin/env bash
# Starts the services the tests need, when they are not already there: a virtual X display and a
# private D-Bus session bus. Sourced by test.sh; registers clean-up on exit.
# (shellcheck: sourced file; uses the caller's set -e.)

LUMAREL_SERVICES_DIR="$(mktemp -d /tmp/lumarel-services-XXXXXX)"
chmod 700 "$LUMAREL_SERVICES_DIR"
_lumarel_pids=()

lumarel_stop_services() {
  for p in "${_lumarel_pids[@]:-}"; do
    [ -n "$p" ] && kill "$p" 2>/dev/null || true
  done
  rm -rf "$LUMAREL_SERVICES_DIR"
}
trap lumarel_stop_services EXIT

if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >"$LUMAREL_SERVICES_DIR/xvfb.log" 2>&1 &
      _lumarel_pids+=($!)
      export DISPLAY=":$n"
      for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
      break
    fi
  done
fi

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${CI:-}" = "true" ]; then
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$LUMAREL_SERVICES_DIR/bus" \
    >"$LUMAREL_SERVICES_DIR/dbus.log" 2>&1 &
  _lumarel_pids+=($!)
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$LUMAREL_SERVICES_DIR/bus"
  for _ in $(seq 1 50); do [ -S "$LUMAREL_SERVICES_DIR/bus" ] && break; sleep 0.1; done
fi

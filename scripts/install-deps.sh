#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Lumarel needs.
# Idempotent: installs only what is missing; safe to run on every build.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config ccache git lld
  qt6-base-dev libxcb1-dev libxcb-xfixes0-dev qt6-base-private-dev libqt6opengl6-dev qt6-declarative-dev qt6-declarative-private-dev
  qt6-declarative-dev-tools qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qtquick-dialogs qml6-module-qtmultimedia qt6-multimedia-dev qt6-shadertools-dev
  qt6-shader-baker qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-qpa-plugins
  libqt6sql6-sqlite qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-alsa gstreamer1.0-pulseaudio
  libpulse-dev portaudio19-dev librtaudio-dev librtmidi-dev libjack-jackd2-dev libasound2-dev libfluidsynth-dev fluidsynth libsndfile1-dev
  libmp3lame-dev libmp3lame0 lame libflac-dev libflac++-dev flac libogg-dev libvorbis-dev libopus-dev libsqlite3-dev sqlite3
  libboost-math-dev zlib1g-dev libfftw3-dev libpugixml-dev libgtest-dev libgmock-dev googletest
  libbenchmark-dev xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-vulkan-drivers libvulkan1
  fonts-dejavu-core libasound2-plugins alsa-utils pulseaudio pulseaudio-utils jackd2 sox
  libsox-fmt-alsa libsox-fmt-pulse fluid-soundfont-gm timgm6mb-soundfont bubblewrap ffmpeg yt-dlp
  locales dbus dbus-x11 python3 coreutils util-linux clang libclang-rt-dev
  python3-fontforge fonts-noto-core python3-mido python3-numpy xdotool x11-utils
  desktop-file-utils xdg-utils gdb
)
LOCALES=(en_US.UTF-8 de_DE.UTF-8 fr_CA.UTF-8)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# Another package manager (a desktop's automatic updates, say) may hold the package locks for a
# while: apt waits for them, up to this many seconds, instead of failing at once.
LOCK_WAIT=600

# Runs apt-get with the lock wait, saying once that it waits: apt itself repeats its waiting line
# every second.
apt_get_waiting() {
  $SUDO apt-get -o DPkg::Lock::Timeout="$LOCK_WAIT" "$@" 2>&1 | awk '
    /^Waiting for cache lock/ { if (!waited++) print "install-deps: waiting for the package manager: " $0; fflush(); next }
    { print; fflush() }'
}

# apt-get update takes the lock of the package lists, for which apt has no wait of its own: tried
# again while another update holds it, its lock messages left out but for the first.
apt_update_waiting() {
  local start status said=0 log
  start=$(date +%s)
  log=$(mktemp)
  while :; do
    status=0
    $SUDO apt-get -q update 2>&1 | tee "$log" | awk '!/Could not get lock|Unable to lock directory/' || status=$?
    if [ "$status" -eq 0 ] || ! grep -q "Could not get lock" "$log" || [ $(($(date +%s) - start)) -ge "$LOCK_WAIT" ]; then
      [ "$status" -eq 0 ] || grep -e "Could not get lock" -e "Unable to lock directory" "$log" || true
      rm -f "$log"
      return "$status"
    fi
    if [ "$said" -eq 0 ]; then
      echo "install-deps: waiting for the package manager: $(grep -m1 "Could not get lock" "$log")"
      said=1
    fi
    sleep 5
  done
}

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
  apt_update_waiting
  apt_get_waiting install -y -q --no-install-recommends "${missing[@]}"
fi

# Locales used by the number-format tests.
need_gen=0
for l in "${LOCALES[@]}"; do
  norm=$(echo "$l" | sed 's/UTF-8/utf8/')
  if ! locale -a 2>/dev/null | grep -qx "$norm"; then
    need_gen=1
    if ! grep -q "^$l UTF-8" /etc/locale.gen 2>/dev/null; then
      echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  fi
done
if [ "$need_gen" -eq 1 ]; then
  $SUDO locale-gen
fi

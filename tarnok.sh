#!/usr/bin/env bash
# Set-up, build, run and test in one place.
#   ./tarnok.sh run    install what is missing, build, start the program on sample-course/
#   ./tarnok.sh test   install what is missing, build, run every test
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${TARNOK_BUILD:-$here/build}"

# fonts-liberation: metric-compatible with Arial, so the layouts' fixed widths fit their texts.
# xdg-utils: documents and addresses go to the desktop's program through xdg-open.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
          libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
          fonts-liberation xdg-utils)

setup() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

compile() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" -j "$(nproc)" "$@"
}

case "${1:-}" in
  run)
    setup; compile --target Tarnok tarnok-hash
    # The program folder is the folder that is current at start.
    cd "$here/sample-course" && exec "$build/Tarnok" "${@:2}"
    ;;
  test)
    setup; compile
    cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 120
    ;;
  *)
    echo "usage: $0 run|test" >&2; exit 2
    ;;
esac

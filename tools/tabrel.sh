#!/usr/bin/env bash
# Set-up, build, start and test in one place. Safe to run again: it only
# installs what is missing and rebuilds what changed.
#   tools/tabrel.sh run    build and start the program
#   tools/tabrel.sh test   build and run every test headless
set -euo pipefail
cd "$(dirname "$0")/.."

PACOTES=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation
         qt6-translations-l10n libbenchmark-dev poppler-utils dpkg-dev desktop-file-utils
         appstream g++-mingw-w64-x86-64)

instalar_faltantes() {
  local faltam=()
  for p in "${PACOTES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  echo "Instalando: ${faltam[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${faltam[@]}"
}

compilar() { # pasta, opções extras do cmake
  local pasta=$1; shift
  cmake -S . -B "$pasta" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$pasta" -j"$(nproc)"
}

case "${1:-}" in
  run)
    instalar_faltantes
    compilar build
    exec build/tabrel
    ;;
  test)
    instalar_faltantes
    compilar build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The tests that need no window once more under AddressSanitizer and
    # UndefinedBehaviorSanitizer.
    compilar build-asan -DTABREL_SANITIZE=ON -DTABREL_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L core
    ;;
  *)
    echo "uso: tools/tabrel.sh run|test" >&2
    exit 2
    ;;
esac

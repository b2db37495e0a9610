#!/usr/bin/env bash
# Set-up, build, start and test in one place. Safe to run again: it only
# installs what is missing and rebuilds what changed.
#   tools/tabrel.sh run       build and start the program
#   tools/tabrel.sh test      build and run every test headless
#   tools/tabrel.sh windows   cross-build for Windows, test under Wine, package
set -euo pipefail
cd "$(dirname "$0")/.."

# What building and starting the program needs; the tests and the Windows
# build add their own tools.
PACOTES=(cmake g++ make qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation
         qt6-translations-l10n)
PACOTES_TESTE=(libbenchmark-dev poppler-utils dpkg-dev desktop-file-utils appstream
               g++-mingw-w64-x86-64 clang libclang-rt-dev)
PACOTES_WINDOWS=(ninja-build g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 wine wine64 nsis
                 xvfb xauth xdotool openbox x11-utils x11-xkb-utils xz-utils unzip imagemagick)

instalar_faltantes() { # extra packages beyond PACOTES
  local faltam=()
  for p in "${PACOTES[@]}" "$@"; do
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

# Every fuzz target for 20 seconds under ASan and UBSan, two at a time (one
# per core), each from a copy of its committed corpus fuzz/corpus/<target>,
# which the run leaves as it was. Any finding fails the script; the input
# that caused it is kept in build-fuzz/achados/.
fuzz_alvo() { # target; its log goes to build-fuzz/fuzz_<target>.log
  local alvo=$1 dicionario=()
  if [ "$alvo" = leitor ]; then dicionario=(-dict=fuzz/ini.dict); fi
  rm -rf "build-fuzz/corpus/$alvo"
  mkdir -p "build-fuzz/corpus/$alvo"
  cp -R "fuzz/corpus/$alvo/." "build-fuzz/corpus/$alvo/"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "build-fuzz/fuzz/fuzz_$alvo" -max_total_time=20 -print_final_stats=1 "${dicionario[@]}" \
    -artifact_prefix="build-fuzz/achados/$alvo-" "build-fuzz/corpus/$alvo" \
    > "build-fuzz/fuzz_$alvo.log" 2>&1
}

fuzz_curto() {
  echo "== Fuzz: building the fuzz targets (clang, ASan, UBSan) in build-fuzz"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTABREL_FUZZ=ON -DBUILD_TESTING=OFF -DTABREL_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j"$(nproc)" --target fuzz
  mkdir -p build-fuzz/achados
  local alvos=() falhas=() dir i k alvo
  for dir in fuzz/corpus/*/; do alvos+=("$(basename "$dir")"); done
  for ((i = 0; i < ${#alvos[@]}; i += 2)); do
    local grupo=("${alvos[@]:i:2}") pids=()
    for alvo in "${grupo[@]}"; do
      echo "== Fuzz: running fuzz_$alvo for 20 s from a copy of fuzz/corpus/$alvo"
      fuzz_alvo "$alvo" &
      pids+=($!)
    done
    for ((k = 0; k < ${#grupo[@]}; k++)); do
      alvo=${grupo[k]}
      if wait "${pids[k]}"; then
        echo "== Fuzz: fuzz_$alvo passed: $(grep -aE '^#[0-9]+[[:space:]]+DONE' "build-fuzz/fuzz_$alvo.log" | tail -n 1)"
      else
        falhas+=("$alvo")
      fi
    done
  done
  for alvo in "${falhas[@]}"; do
    tail -n 60 "build-fuzz/fuzz_$alvo.log"
    echo "== Fuzz: fuzz_$alvo FAILED; input in build-fuzz/achados/, log in build-fuzz/fuzz_$alvo.log" >&2
  done
  [ ${#falhas[@]} -eq 0 ] || exit 1
  echo "== Fuzz: every target ran without a finding"
}

case "${1:-}" in
  run)
    instalar_faltantes
    compilar build
    exec build/tabrel
    ;;
  test)
    instalar_faltantes "${PACOTES_TESTE[@]}"
    compilar build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The tests that need no window once more under AddressSanitizer and
    # UndefinedBehaviorSanitizer.
    compilar build-asan -DTABREL_SANITIZE=ON -DTABREL_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -L core
    fuzz_curto
    ;;
  windows)
    instalar_faltantes "${PACOTES_WINDOWS[@]}"
    shift
    exec bash tools/windows/windows.sh "$@"
    ;;
  *)
    echo "uso: tools/tabrel.sh run|test|windows" >&2
    exit 2
    ;;
esac

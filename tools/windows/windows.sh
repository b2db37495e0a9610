#!/usr/bin/env bash
# The Windows build, from this Linux machine: finds (or builds) Qt for
# MinGW-w64, cross-builds the program and every test in build-windows/,
# runs the tests under Wine, and makes the portable folder (zip) and the
# installer, then checks them and drives the installed program under Wine.
# Called by `tools/tabrel.sh windows`, which installs the tools first. Each
# step prints its time.
set -euo pipefail
cd "$(dirname "$0")/../.."
raiz=$(pwd)
pasta=build-windows
versao=6.4.2
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tabrel
compartilhado=$(ls ../shared/qt6-mingw/qt6-mingw-"$versao".tar.xz 2>/dev/null || true)

sudo_se_preciso() { if [ "$(id -u)" -ne 0 ]; then sudo "$@"; else "$@"; fi; }

inicio_passo=0
passo() { inicio_passo=$SECONDS; echo "== Windows: $*"; }
fim_passo() { echo "== Windows: $* ($((SECONDS - inicio_passo)) s)"; }

# Debian's own qt6-base source, built for x86_64-w64-mingw32 into the cache
# (30 to 45 minutes on two cores). The configure line is the one the
# prebuilt copy was made with.
construir_qt() {
  local fonte=$cache/qt6-base-fonte destino=$cache/qt6-mingw
  echo "== Windows: no prebuilt Qt for MinGW-w64 found; building Qt $versao from Debian's source into $destino (30 to 45 minutes)" >&2
  if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
      "$suite" "$suite" | sudo_se_preciso tee /etc/apt/sources.list.d/tabrel-deb-src.sources >/dev/null
    sudo_se_preciso apt-get update -qq
  fi
  rm -rf "$fonte" && mkdir -p "$fonte" "$cache"
  # The built Qt remembers its toolchain file by path: it gets a copy of its
  # own, so that it outlives the checkout it was built from.
  cp tools/windows/mingw-w64-posix.cmake "$cache/mingw-w64-posix.cmake"
  (cd "$fonte" && apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)" >&2 \
     && tar xf qt6-base_*.orig.tar.xz)
  mkdir -p "$fonte/build"
  (cd "$fonte/build" && ../qtbase-everywhere-src-"$versao"/configure -prefix "$destino" -release \
      -xplatform win32-g++ -qt-host-path /usr -nomake examples -nomake tests \
      -no-opengl -no-dbus -no-feature-sql -no-feature-network -no-feature-concurrent \
      -no-feature-xml -- -DCMAKE_TOOLCHAIN_FILE="$cache/mingw-w64-posix.cmake" \
      -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DFEATURE_tabletevent=OFF >&2 \
    && cmake --build . --parallel "$(nproc)" >&2 && cmake --install . >&2)
  rm -rf "$fonte"
}

# The cross Qt: TABREL_QT_MINGW, then /opt/qt6-mingw, then the cache; the
# shared prebuilt archive is unpacked to /opt/qt6-mingw (where it was
# built for); with none of them Qt is built from source.
achar_qt() {
  local d
  for d in "${TABREL_QT_MINGW:-}" /opt/qt6-mingw "$cache/qt6-mingw"; do
    if [ -n "$d" ] && [ -x "$d/bin/qt-cmake" ]; then echo "$d"; return; fi
  done
  if [ -n "$compartilhado" ]; then
    echo "== Windows: unpacking the prebuilt Qt $compartilhado to /opt/qt6-mingw" >&2
    sudo_se_preciso tar xJf "$compartilhado" -C /opt
    echo /opt/qt6-mingw
    return
  fi
  construir_qt
  echo "$cache/qt6-mingw"
}

passo "Qt for MinGW-w64"
qt=$(achar_qt)
export TABREL_QT_MINGW=$qt
fim_passo "Qt for MinGW-w64 in $qt"

passo "cross-building the program and every test in $pasta"
lancador=()
if command -v ccache >/dev/null; then
  lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths relative to the checkout: another clone reuses the objects.
  export CCACHE_BASEDIR=$raiz
fi
"$qt/bin/qt-cmake" -S . -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTABREL_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$raiz/tools/windows/wine-executar.sh" "${lancador[@]}" >/dev/null
cmake --build "$pasta" -j"$(nproc)"
fim_passo "cross-build done"

# One Wine prefix for the test run, made afresh each time, and one Wine
# server kept alive through it (starting one per test costs seconds).
export WINEPREFIX=$raiz/$pasta/wine
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
passo "a fresh Wine prefix in $WINEPREFIX"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
wineboot -i >/dev/null 2>&1
# The printed sheet is laid out in Arial; Wine has none and would take a
# serif face. Liberation Sans has Arial's metrics, as on Linux.
wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d "Liberation Sans" /f >/dev/null 2>&1
wineserver -w
fim_passo "Wine prefix ready"

passo "the tests under Wine (xvfb-run, QT_QPA_PLATFORM=offscreen)"
xvfb-run -a -s "-screen 0 1366x768x24" bash -c '
  wineserver -p
  trap "wineserver -k" EXIT
  ctest --test-dir "$0" --output-on-failure -j"$(nproc)"' "$pasta"
fim_passo "tests under Wine passed"

passo "the portable zip and the installer"
cmake --build "$pasta" --target portatil instalador
ls -l "$pasta"/tabrel-*-win64-portatil.zip "$pasta"/tabrel-*-win64-instalador.exe
fim_passo "packages made"

passo "the installer and the portable folder on fresh Wine prefixes"
bash tests/windows/tst_instalador.sh "$pasta"/tabrel-*-win64-instalador.exe "$pasta"/tabrel-*-win64-portatil.zip
fim_passo "installer and portable folder passed"

passo "the keyboard road under Wine (installed silently, Program Files read-only, xdotool)"
bash tests/windows/tst_estrada_wine.sh "$pasta"/tabrel-*-win64-instalador.exe
fim_passo "keyboard road passed"

#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: CTest's emulator
# for every test, and the way scripts start tabrel.exe. The Qt and MinGW
# run-time DLLs are found through WINEPATH, so the build folders need no
# copies of them.
#   TABREL_QT_MINGW  the cross Qt (default /opt/qt6-mingw)
#   WINEPREFIX       the Wine prefix (default: wine/ in the build folder,
#                    made on first use)
set -euo pipefail
qt=${TABREL_QT_MINGW:-/opt/qt6-mingw}
: "${WINEPREFIX:=$(pwd)/wine}"
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
janela() { printf 'Z:%s' "${1//\//\\}"; }
gcc_dll=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
pthread_dll=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
export WINEPATH="$(janela "$qt/bin");$(janela "$gcc_dll");$(janela "$pthread_dll")"
export QT_PLUGIN_PATH=$(janela "$qt/plugins")
# Wine hides the Unix QT_* variables from Windows programs (a Linux Qt's
# settings would mislead a Windows Qt) and hands WINEQT_* on as QT_*. The
# tests' QT_QPA_PLATFORM=offscreen has to arrive: without it the Windows Qt
# opens real windows through Wine's X11 driver, and with no window manager
# every window hidden or closed waits 2 s for one.
# A font folder given as a Linux path (the tests' QT_QPA_FONTDIR) becomes a
# Windows one.
if [[ ${QT_QPA_FONTDIR:-} == /* ]]; then QT_QPA_FONTDIR=$(janela "$QT_QPA_FONTDIR"); fi
for nome in $(compgen -e); do
  if [[ $nome == QT_* ]]; then export "WINE$nome=${!nome}"; fi
done
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
# CTest waits until every holder of a test's output pipe has gone. The Wine
# server and the prefix's background programs (services.exe, explorer.exe,
# ...), started by the first Wine program, inherit its output and keep it
# until the last Wine program of the prefix has ended: the first test of a
# run would last the whole run (and hold one of CTest's slots). So they are
# started here, apart, with no output of ours, when no server runs for the
# prefix (status 0: started); a test's own output also goes through a file.
servidor=$(command -v wineserver || echo /usr/lib/wine/wineserver64)
if "$servidor" -p3 </dev/null >/dev/null 2>&1; then
  "$wine" wineboot.exe </dev/null >/dev/null 2>&1 || true
fi

programa=$1; shift
# A Qt test program writes its log to a file under Wine: its standard
# output does not reach a pipe there. The log is printed afterwards, so
# CTest shows it as on Linux.
case "$(basename "$programa")" in
  tst_*)
    if [[ " $* " != *" -o "* ]]; then
      log=$(mktemp --suffix=.txt)
      saida=$(mktemp)
      status=0
      "$wine" "$programa" "$@" -o "$(janela "$log"),txt" >"$saida" 2>&1 || status=$?
      cat "$saida" "$log"
      rm -f "$log" "$saida"
      exit "$status"
    fi ;;
esac
exec "$wine" "$programa" "$@"

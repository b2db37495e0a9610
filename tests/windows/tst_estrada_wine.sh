#!/usr/bin/env bash
# The keyboard road under Wine: a fresh Wine prefix, the program installed
# as a user gets it (the installer run silently, or a cross-built program
# folder copied to Program Files), the program folder read-only, and the
# installed tabrel.exe on the Windows platform plugin in a real X window
# (Xvfb, openbox for the focus). xdotool types the road of
# tests/windows/estrada_teclas.txt; the registration file under
# %LOCALAPPDATA% must then equal tests/windows/estrada_wine.ini byte for
# byte. Then the session end: a field changed but not left, the Wine
# session ended (WM_QUERYENDSESSION / WM_ENDSESSION), and the change must
# be in the file.
#
#   tst_estrada_wine.sh INSTALADOR.exe | PASTA   [--imagens PASTA_DOCS]
#
# PASTA is a folder holding tabrel.exe, Dados\ and Ajuda\ (build-windows/);
# it runs with the Qt and MinGW DLLs of the cross build on WINEPATH.
# --imagens also takes the screenshots of the README (the worked example in
# the form, then its print preview) into PASTA_DOCS.
# Each step prints its time; on failure a screenshot is left in
# $TMPDIR/tabrel-estrada-falha.png and the status is 1.
set -euo pipefail
# Characters, not bytes, in the texts typed.
export LC_ALL=C.UTF-8

fonte=$(cd "$(dirname "$0")/../.." && pwd)
origem=${1:?uso: tst_estrada_wine.sh INSTALADOR.exe|PASTA [--imagens PASTA_DOCS]}
origem=$(realpath "$origem")
imagens=
if [ "${2:-}" = --imagens ]; then imagens=$(realpath "${3:?pasta das imagens}"); fi

# A real X display of our own, with a window manager: Wine's focus and
# activation follow it.
if [ -z "${TABREL_ESTRADA_X:-}" ]; then
  export TABREL_ESTRADA_X=1
  # -noreset: the server keeps its keyboard map when its last client leaves.
  exec xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$@"
fi

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset QT_QPA_PLATFORM
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/wine-estrada.XXXXXX")
export WINEPREFIX
teclas=$fonte/tests/windows/estrada_teclas.txt
esperado=$fonte/tests/windows/estrada_wine.ini
falha_png=${TMPDIR:-/tmp}/tabrel-estrada-falha.png
titulo_principal="Tabrel - Ficha Eletrônica de Cadastro"

inicio=$SECONDS
inicio_passo=$SECONDS
passo() { inicio_passo=$SECONDS; echo "== estrada: $*"; }
fim() { echo "== estrada:   ok ($((SECONDS - inicio_passo)) s)"; }

montada=
wm=
programa_pid=
encerrar() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    import -window root "$falha_png" 2>/dev/null && echo "== estrada: screenshot of the failure: $falha_png"
  fi
  [ -n "$programa_pid" ] && kill "$programa_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$montada" ] && umount "$montada" 2>/dev/null || true
  chmod -R u+w "$WINEPREFIX" 2>/dev/null || true
  rm -rf "$WINEPREFIX"
  exit "$status"
}
trap encerrar EXIT
falhar() { echo "== estrada: FAILED: $*" >&2; exit 1; }

# Waits (up to $2 seconds) until the active window has the title $1.
esperar_janela() {
  local fim_espera=$((SECONDS + ${2:-60})) nome
  while [ $SECONDS -lt $fim_espera ]; do
    nome=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
    [ "$nome" = "$1" ] && return 0
    sleep 0.1
  done
  falhar "window \"$1\" never became active (active: \"$(xdotool getactivewindow getwindowname 2>/dev/null)\")"
}

# Waits (up to $2 seconds) until the program has ended.
esperar_fim_programa() {
  local fim_espera=$((SECONDS + ${1:-60}))
  while kill -0 "$programa_pid" 2>/dev/null; do
    [ $SECONDS -lt $fim_espera ] || falhar "the program did not end"
    sleep 0.2
  done
  wait "$programa_pid" 2>/dev/null || true
  programa_pid=
}

# Types a text as one run of keys, "ç" included.
digitar() {
  local texto=$1 i c teclas=()
  for ((i = 0; i < ${#texto}; i++)); do
    c=${texto:i:1}
    case "$c" in
      [a-zA-Z0-9]) teclas+=("$c") ;;
      ' ') teclas+=(space) ;;
      ,) teclas+=(comma) ;;
      .) teclas+=(period) ;;
      -) teclas+=(minus) ;;
      /) teclas+=(slash) ;;
      ç) teclas+=(ccedilla) ;;
      Ç) teclas+=(Ccedilla) ;;
      *) falhar "no key for \"$c\" in \"$texto\"" ;;
    esac
  done
  xdotool key --delay 40 "${teclas[@]}"
}

# Types the road file: windows are waited for, the focus names are the
# Linux test's (the keys queue in order behind them here).
dirigir() {
  local tipo resto k
  while IFS= read -r linha || [ -n "$linha" ]; do
    case "$linha" in ''|'#'*) continue ;; esac
    tipo=${linha%% *}
    resto=${linha#* }
    case "$tipo" in
      janela) esperar_janela "$resto" 60 ;;
      foco) ;;
      tecla) for k in $resto; do xdotool key --clearmodifiers "$k"; sleep 0.05; done ;;
      texto) digitar "$resto" ;;
      *) falhar "unknown step: $linha" ;;
    esac
  done < "$1"
}

iniciar_programa() {
  local registro=${TMPDIR:-/tmp}/tabrel-estrada-programa.log
  if [ -n "$wrapper" ]; then
    "$wrapper" "$exe" >"$registro" 2>&1 &
  else
    wine "$exe" >"$registro" 2>&1 &
  fi
  programa_pid=$!
  esperar_janela "$titulo_principal" 120
}

passo "a fresh Wine prefix in $WINEPREFIX"
wineboot -i >/dev/null 2>&1
wineserver -w
openbox >"${TMPDIR:-/tmp}/tabrel-estrada-openbox.log" 2>&1 &
wm=$!
ate=$((SECONDS + 30))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  [ $SECONDS -lt $ate ] || falhar "openbox did not start"
  sleep 0.1
done
fim

# xdotool types a character missing from the keyboard map by remapping a
# key for a moment, and Wine loses it; on the Brazilian keyboard (ABNT2),
# which Wine knows, "ç" is a key of its own. (Wine 8 composes every dead
# key as the first one it saw, "´" then "e" gives "ã" after a "~", so the
# road types no dead key: its "São João del Rei" comes from the list.)
passo "the Brazilian keyboard (ABNT2) on the display"
setxkbmap -layout br
setxkbmap -query | grep -q '^layout: *br$' || falhar "the ABNT2 keyboard could not be set"
fim

programas="$WINEPREFIX/drive_c/Program Files"
wrapper=
passo "installing from $origem"
if [ -f "$origem" ]; then
  wine "$origem" /S >/dev/null 2>&1
  wineserver -w
  exe=$(find "$programas" -iname tabrel.exe | head -n1)
  [ -n "$exe" ] || falhar "the installer left no tabrel.exe under Program Files"
else
  # The program folder as the installer lays it out; the DLLs stay in
  # the cross build's Qt and come through WINEPATH.
  mkdir -p "$programas/Tabrel/tabrel"
  cp "$origem/tabrel.exe" "$programas/Tabrel/tabrel/"
  cp -R "$origem/Dados" "$origem/Ajuda" "$programas/Tabrel/tabrel/"
  exe="$programas/Tabrel/tabrel/tabrel.exe"
  wrapper=$fonte/tools/windows/wine-executar.sh
fi
pasta_programa=$(dirname "$exe")
echo "   program folder: $pasta_programa"
fim

# Program Files is not writable for a standard user; Wine as root writes
# anywhere, so root gets a read-only bind mount, and another user loses
# the write permission.
passo "making the program folder read-only"
if [ "$(id -u)" -eq 0 ]; then
  mount --bind "$pasta_programa" "$pasta_programa"
  montada=$pasta_programa
  mount -o remount,bind,ro "$pasta_programa"
else
  chmod -R a-w "$pasta_programa"
fi
if touch "$pasta_programa/.sonda" 2>/dev/null; then
  rm -f "$pasta_programa/.sonda"
  falhar "the program folder is still writable"
fi
conteudo_antes=$(ls -A "$pasta_programa")
fim

passo "starting tabrel.exe (windows platform, real X window)"
iniciar_programa
fim

passo "the keyboard road ($(grep -c '^tecla\|^texto' "$teclas") key and text steps)"
dirigir "$teclas"
esperar_fim_programa 60
fim

passo "the registration file under %LOCALAPPDATA%"
cadastro=$(find "$WINEPREFIX/drive_c/users" -path "*/AppData/Local/Ficha Eletrônica de Cadastro/Vilgo.ini" | head -n1)
[ -n "$cadastro" ] || falhar "no Vilgo.ini under %LOCALAPPDATA%\\Ficha Eletrônica de Cadastro"
echo "   $cadastro"
if ! cmp "$cadastro" "$esperado"; then
  cp "$cadastro" "${TMPDIR:-/tmp}/estrada_wine.obtido.ini"
  diff <(iconv -f cp1252 -t utf-8 "$esperado") <(iconv -f cp1252 -t utf-8 "$cadastro") || true
  falhar "Vilgo.ini differs from $esperado (kept as ${TMPDIR:-/tmp}/estrada_wine.obtido.ini)"
fi
[ "$(ls -A "$pasta_programa")" = "$conteudo_antes" ] || falhar "the program folder changed"
fim

if [ -n "$imagens" ]; then
  passo "screenshots of the worked example into $imagens"
  cp "$fonte/tests/pacote/exemplo_empresa.ini" "$cadastro"
  iniciar_programa
  principal=$(xdotool getactivewindow)
  xdotool key --clearmodifiers F10 a
  sleep 2
  import -window "$principal" -strip "$imagens/windows-cadastro.png"
  # Arquivo > Imprimir (its "i" comes before Sair's), the responsible
  # person as stored, then the preview.
  xdotool key --clearmodifiers F10 i Return
  esperar_janela "Responsável pela Informação" 60
  xdotool key --clearmodifiers alt+o
  esperar_janela "Impressão da Ficha de Cadastro" 60
  sleep 2
  import -window "$(xdotool getactivewindow)" -strip "$imagens/windows-visualizacao.png"
  xdotool key --clearmodifiers Escape
  # The window manager gives the focus back to no window when the preview
  # closes; the user clicks an empty spot of the main window.
  xdotool mousemove --window "$principal" 900 650 click 1
  esperar_janela "$titulo_principal" 60
  xdotool key --clearmodifiers F10 Up Return
  esperar_janela "Atenção" 60
  xdotool key --clearmodifiers Return
  esperar_fim_programa 60
  # Back to the road's registration for the session end.
  cp "$esperado" "$cadastro"
  fim
fi

passo "session end: a field changed and not left, then the Wine session ends"
iniciar_programa
xdotool key --clearmodifiers F10 a
# The stored registration opens straight away, in the company name.
sleep 0.5
xdotool key --clearmodifiers End
digitar " ME"
# Nothing on screen tells that Wine has handed the keys on; a short pause.
sleep 1
# WM_QUERYENDSESSION (the program stores the form), then WM_ENDSESSION (it
# ends). wineboot waits for every program to answer: a question left on
# screen would keep it waiting, as it would keep Windows from logging off.
timeout 60 wineboot --end-session >/dev/null 2>&1 || true
ate=$((SECONDS + 30))
until grep -q $'^RazaoNm=Construtora Gra\xe7a Ltda ME\r$' "$cadastro"; do
  [ $SECONDS -lt $ate ] || falhar "the change typed before the session ended is not in Vilgo.ini: $(grep -a RazaoNm "$cadastro")"
  sleep 0.2
done
ate=$((SECONDS + 30))
while kill -0 "$programa_pid" 2>/dev/null; do
  [ $SECONDS -lt $ate ] || falhar "the change was stored, but the program did not end with the session (a window of its own kept it open)"
  sleep 0.2
done
programa_pid=
fim

echo "== estrada: passed in $((SECONDS - inicio)) s"

#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine, each on a fresh
# Wine prefix of its own (a temporary folder, removed at the end):
#
#   installer  silent install; installed files (the portable folder's plus
#              Uninstall.exe), Start-menu shortcut, uninstall entry;
#              `tabrel.com --verificar` and `tabrel.exe --verificar` of the
#              worked example; the program as a window (Windows platform
#              plugin); installing and uninstalling refused while it runs;
#              installing again over it (one entry, registrations kept);
#              silent uninstall (folder, shortcut and entry gone, the
#              per-user Vilgo.ini kept)
#   zip        unpacked into C:\, run without WINEPATH (so every DLL must
#              come from the folder): `--verificar`, then a window that
#              loads every library that is not Wine's own, the platform and
#              style plugins included, and the toolkit's translation from
#              the folder, with the registration's lock beside tabrel.exe
#              (a writable folder)
#
#   tests/windows/tst_instalador.sh INSTALADOR.exe PORTATIL.zip
#
# Needs wine (64-bit), xvfb-run, xdotool and unzip; runs itself under
# xvfb-run when there is no display. Prints each step and its time; exits 1
# on the first failure.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "uso: $0 INSTALADOR.exe PORTATIL.zip" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi
instalador=$(realpath "$1")
zip=$(realpath "$2")
exemplo=$(realpath "$(dirname "$0")/../pacote/exemplo_empresa.ini")
# tabrel-<version>-win64-portatil.zip
versao=$(basename "$zip" | sed -n 's/^tabrel-\(.*\)-win64-portatil\.zip$/\1/p')
[ -n "$versao" ] || { echo "no version in the zip's name: $zip" >&2; exit 2; }

# Nothing of the build's Wine set-up may help the packages.
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM WINEPREFIX
export WINEDEBUG=-all LC_ALL=C.UTF-8
# No Mono or Gecko prompts, and no menu entries of the prefix in the
# desktop of the machine running the test.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

tmp=$(mktemp -d /tmp/tst_instalador.XXXXXX)
prefixos=()
programa=""
limpar() {
  if [ -n "$programa" ]; then kill -KILL "$programa" 2>/dev/null || true; fi
  for p in "${prefixos[@]}"; do WINEPREFIX=$p wineserver -k 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap limpar EXIT

inicio=$SECONDS
passo_inicio=0
passo() { passo_inicio=$SECONDS; echo "== $*"; }
feito() { echo "   ok ($((SECONDS - passo_inicio)) s)"; }
falha() { echo "FALHA: $*" >&2; exit 1; }

janela() { printf 'Z:%s' "${1//\//\\}"; }
exemplo_win=$(janela "$exemplo")

novo_prefixo() {
  export WINEPREFIX=$tmp/$1
  prefixos+=("$WINEPREFIX")
  wineboot -i >/dev/null 2>&1
  wineserver -w
}

# Runs a Windows command line; its output (OEM code page, CR LF) in UTF-8.
rodar() { wine "$@" 2>/dev/null | iconv -f CP850 -t UTF-8 | tr -d '\r'; }

# `--verificar` of the worked example prints "<file>: OK" and exits 0.
verificar() {
  local saida status=0
  saida=$(wine "$1" --verificar "$exemplo_win" 2>&1 | tr -d '\r') || status=$?
  [ "$status" -eq 0 ] || falha "$1 --verificar: exit status $status: $saida"
  [ "$saida" = "$exemplo_win: OK" ] || falha "$1 --verificar printed: $saida"
}

# Starts a program as a window in the background and waits (60 s at most)
# for its main window; $programa holds the Unix PID of the Wine process.
abrir_janela() {
  wine "$@" >"$tmp/janela.log" 2>&1 &
  programa=$!
  local i
  for i in $(seq 60); do
    if xdotool search --onlyvisible --name '^Tabrel - Ficha Eletr' >/dev/null 2>&1; then return; fi
    kill -0 "$programa" 2>/dev/null || { cat "$tmp/janela.log"; falha "$1 ended before showing its window"; }
    sleep 1
  done
  falha "no main window of $1 within 60 s"
}
fechar_janela() {
  kill -KILL "$programa"
  wait "$programa" 2>/dev/null || true
  programa=""
}

# The uninstaller run in place (_?=), so that its exit status is its own;
# through a batch file, as a quoted "_?=..." is not understood.
desinstalar_no_lugar() {
  printf '@"C:\\Program Files\\Tabrel\\Uninstall.exe" /S _?=C:\\Program Files\\Tabrel\r\n@exit /b %%errorlevel%%\r\n' \
    >"$WINEPREFIX/drive_c/desinstalar.bat"
  local status=0
  wine cmd /c 'C:\desinstalar.bat' >/dev/null 2>&1 || status=$?
  rm -f "$WINEPREFIX/drive_c/desinstalar.bat"
  return "$status"
}

# Files of a folder, relative, sorted.
arquivos() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }
esperados=$(unzip -Z1 "$zip" | grep -v '/$' | sed 's|^tabrel/||' | LC_ALL=C sort)
for f in tabrel.exe tabrel.com qt.conf Qt6Core.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
         translations/qtbase_pt_BR.qm Dados/MG.txt Ajuda/Ajuda.txt; do
  grep -qx "$f" <<<"$esperados" || falha "$f missing from $zip"
done

chave='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
nome='Ficha Eletrônica de Cadastro'
# The uninstall entries named like ours (one, or none).
entradas() { rodar reg query "$chave" /s | grep -c "^ *DisplayName *REG_SZ *$nome\$" || true; }

# ---------------------------------------------------------------- installer
passo "installer: fresh Wine prefix"
novo_prefixo instalador
pasta="$WINEPREFIX/drive_c/Program Files/Tabrel"
atalho="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$nome.lnk"
usuario=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)
pasta_usuario="$WINEPREFIX/drive_c/users/$usuario/AppData/Local/$nome"
feito

passo "installer: silent install (/S)"
status=0
wine "$instalador" /S || status=$?
[ "$status" -eq 0 ] || falha "installer exit status $status"
[ "$(arquivos "$pasta")" = "$(printf '%s\nUninstall.exe' "$esperados" | LC_ALL=C sort)" ] \
  || falha "installed files differ from the portable folder's: $(diff <(arquivos "$pasta") <(echo "$esperados"))"
[ -f "$atalho" ] || falha "no Start-menu shortcut $atalho"
grep -aq 'tabrel\.exe' "$atalho" || falha "the shortcut does not name tabrel.exe"
feito

passo "installer: uninstall entry"
entrada=$(rodar reg query "$chave\\Tabrel")
valor() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entrada"; }
[ "$(valor DisplayName)" = "$nome" ] || falha "DisplayName: $(valor DisplayName)"
[ "$(valor DisplayVersion)" = "$versao" ] || falha "DisplayVersion: $(valor DisplayVersion)"
[ "$(valor Publisher)" = "Equipe do Tabrel" ] || falha "Publisher: $(valor Publisher)"
[ "$(valor DisplayIcon)" = 'C:\Program Files\Tabrel\tabrel.exe,0' ] || falha "DisplayIcon: $(valor DisplayIcon)"
[ "$(valor UninstallString)" = '"C:\Program Files\Tabrel\Uninstall.exe"' ] || falha "UninstallString: $(valor UninstallString)"
[ "$(valor QuietUninstallString)" = '"C:\Program Files\Tabrel\Uninstall.exe" /S' ] \
  || falha "QuietUninstallString: $(valor QuietUninstallString)"
[ "$(valor NoModify)" = 0x1 ] && [ "$(valor NoRepair)" = 0x1 ] || falha "NoModify/NoRepair: $entrada"
tamanho=$(( $(valor EstimatedSize) ))
instalado=$(du -sk "$pasta" | cut -f1)
[ "$tamanho" -gt $((instalado / 2)) ] && [ "$tamanho" -lt $((instalado * 2)) ] \
  || falha "EstimatedSize $tamanho KB, installed $instalado KB"
[ "$(entradas)" -eq 1 ] || falha "$(entradas) uninstall entries named $nome"
feito

passo "installer: tabrel.com and tabrel.exe --verificar"
verificar 'C:\Program Files\Tabrel\tabrel.com'
verificar 'C:\Program Files\Tabrel\tabrel.exe'
feito

passo "installer: the program as a window"
abrir_janela 'C:\Program Files\Tabrel\tabrel.exe'
feito

passo "installer: install and uninstall refused while it runs"
original=$(md5sum "$pasta/tabrel.exe")
status=0
wine "$instalador" /S || status=$?
[ "$status" -eq 2 ] || falha "install over a running copy: exit status $status, expected 2"
status=0
desinstalar_no_lugar || status=$?
[ "$status" -eq 2 ] || falha "uninstall of a running copy: exit status $status, expected 2"
[ "$(md5sum "$pasta/tabrel.exe")" = "$original" ] || falha "tabrel.exe changed under the running copy"
[ "$(entradas)" -eq 1 ] || falha "the uninstall entry went away under the running copy"
fechar_janela
feito

passo "installer: installing again keeps the registrations, one entry"
mkdir -p "$pasta_usuario"
printf '[FORNECEDOR]\r\nCodigo=48392017000168\r\n' >"$pasta_usuario/Vilgo.ini"
# Where a copy with write access to the program folder keeps it.
printf '[FORNECEDOR]\r\nCodigo=11144477735\r\n' >"$pasta/Vilgo.ini"
status=0
wine "$instalador" /S || status=$?
[ "$status" -eq 0 ] || falha "installing again: exit status $status"
[ "$(entradas)" -eq 1 ] || falha "$(entradas) uninstall entries after installing again"
[ "$(arquivos "$pasta")" = "$(printf '%s\nUninstall.exe\nVilgo.ini' "$esperados" | LC_ALL=C sort)" ] \
  || falha "files after installing again: $(arquivos "$pasta")"
grep -q 11144477735 "$pasta/Vilgo.ini" || falha "the program folder's Vilgo.ini changed"
grep -q 48392017000168 "$pasta_usuario/Vilgo.ini" || falha "the per-user Vilgo.ini changed"
verificar 'C:\Program Files\Tabrel\tabrel.com'
rm "$pasta/Vilgo.ini"
feito

passo "installer: silent uninstall (QuietUninstallString)"
# It copies itself to a temporary folder and returns at once: wait for
# every process of the prefix.
wine 'C:\Program Files\Tabrel\Uninstall.exe' /S
wineserver -w
[ ! -e "$pasta" ] || falha "left behind: $(arquivos "$pasta")"
[ ! -e "$atalho" ] || falha "the Start-menu shortcut is still there"
[ "$(entradas)" -eq 0 ] || falha "the uninstall entry is still there"
grep -q 48392017000168 "$pasta_usuario/Vilgo.ini" || falha "the per-user Vilgo.ini is gone"
feito

# ---------------------------------------------------------------- zip
passo "zip: fresh Wine prefix, unpacked into C:\\"
novo_prefixo portatil
unzip -q "$zip" -d "$WINEPREFIX/drive_c"
[ "$(arquivos "$WINEPREFIX/drive_c/tabrel")" = "$esperados" ] || falha "unpacked files differ from the zip's list"
feito

passo "zip: --verificar without WINEPATH"
verificar 'C:\tabrel\tabrel.com'
verificar 'C:\tabrel\tabrel.exe'
feito

passo "zip: the program as a window, every DLL and the translation from its folder"
# Wine's own log of each library it loads and each file it opens.
WINEDEBUG=+loaddll,+file abrir_janela 'C:\tabrel\tabrel.exe'
for dll in tabrel.exe Qt6Core.dll 'platforms\\qwindows.dll' 'styles\\qwindowsvistastyle.dll'; do
  grep -Fq "Loaded L\"C:\\\\tabrel\\\\$dll\"" "$tmp/janela.log" || falha "$dll not loaded from C:\\tabrel"
done
# A library that is not Wine's own (builtin) came from the folder.
if grep ': native$' "$tmp/janela.log" | grep -Fv 'L"C:\\tabrel\\'; then
  falha "native libraries loaded from outside C:\\tabrel"
fi
grep -Fq 'CreateFileW L"\\\\?\\C:\\tabrel\\translations\\qtbase_pt_BR.qm" GENERIC_READ' "$tmp/janela.log" \
  || falha "translations\\qtbase_pt_BR.qm not opened"
[ -e "$WINEPREFIX/drive_c/tabrel/Vilgo.ini.lock" ] || falha "the registration does not live beside tabrel.exe"
fechar_janela
feito

echo "== all steps passed ($((SECONDS - inicio)) s)"

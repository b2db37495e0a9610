; The Windows installer of the Ficha Eletrônica de Cadastro, made by the
; target `instalador` (cmake/PacotesWindows.cmake) from the program folder
; that cmake/PastaWindows.cmake lays out:
;   makensis -INPUTCHARSET UTF8 -DVERSAO=1.0 -DVERSAO_ARQUIVO=1.0.0.0
;            -DPASTA=<build>/pacote-windows -DSAIDA=<installer.exe> -DICONE=tabrel.ico instalador.nsi
; It installs that folder as $PROGRAMFILES64\Tabrel (tabrel.exe directly in
; it), the Start-menu entry and the entry of Programs and Features. Over an
; installed copy it runs that copy's uninstaller first: one entry, no files
; left from the older version. Neither ever touches a registration
; (Vilgo.ini in the per-user folder, or in the program folder where an
; administrator's copy may keep it).
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include "${PASTA}/arquivos.nsh"
!define /file TAMANHO "${PASTA}/tamanho.txt"

!define NOME "Ficha Eletrônica de Cadastro"
!define EDITOR "Equipe do Tabrel"
!define CHAVE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabrel"
; Held by every running copy of the program (src/app/MarcaExecucao.cpp).
!define MARCA "br.com.tabrel.Tabrel.Executando"

; The main window's title; NSIS's Portuguese pages say "do <name>".
Name "Tabrel - ${NOME}"
OutFile "${SAIDA}"
InstallDir "$PROGRAMFILES64\Tabrel"
InstallDirRegKey HKLM "${CHAVE}" "InstallLocation"
BrandingText "${NOME} ${VERSAO}"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
; No "run now" box on the last page: it would start the program with the
; installer's administrator rights, and the registration would land in the
; program folder instead of the user's own.
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

VIProductVersion "${VERSAO_ARQUIVO}"
VIFileVersion "${VERSAO_ARQUIVO}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductName" "${NOME}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileDescription" "Instalador da ${NOME}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "CompanyName" "${EDITOR}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "LegalCopyright" "${EDITOR}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=${LANG_PORTUGUESEBR} "ProductVersion" "${VERSAO}"

; Replacing or deleting files under a running copy would fail halfway, so
; both refuse to go on while one runs. The mark is a named mutex; access
; denied (error 5) means it exists but belongs to another user's copy.
; Silent (/S): exit status 2 at once.
!macro TABREL_ESPERAR_PROGRAMA un texto
Function ${un}esperarProgramaFechado
  verificar:
  StrCpy $2 0
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\${MARCA}") p.r0 ?e'
  Pop $1
  ${If} $0 != 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $2 1
  ${ElseIf} $1 = 5
    StrCpy $2 1
  ${EndIf}
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Local\${MARCA}") p.r0 ?e'
  Pop $1
  ${If} $0 != 0
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $2 1
  ${EndIf}
  ${If} $2 = 1
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "A ${NOME} está aberta.$\r$\n$\r$\nFeche o programa (e qualquer verificação ou geração de PDF em andamento) e clique em Repetir para ${texto}, ou em Cancelar para sair." /SD IDCANCEL IDRETRY verificar
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd
!macroend
!insertmacro TABREL_ESPERAR_PROGRAMA "" "continuar a instalação"
!insertmacro TABREL_ESPERAR_PROGRAMA "un." "continuar a remoção"

Function .onInit
  SetRegView 64
  Call esperarProgramaFechado
FunctionEnd

Function un.onInit
  SetRegView 64
  Call un.esperarProgramaFechado
FunctionEnd

Section "Programa"
  SectionIn RO
  SetShellVarContext all
  ReadRegStr $0 HKLM "${CHAVE}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\Uninstall.exe"
    DetailPrint "Removendo a versão instalada em $0"
    ; _?= runs it in place and makes ExecWait wait for it.
    ExecWait '"$0\Uninstall.exe" /S _?=$0'
    Delete "$0\Uninstall.exe"
    RMDir "$0"
  ${EndIf}

  !insertmacro TABREL_INSTALAR_ARQUIVOS
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NOME}.lnk" "$INSTDIR\tabrel.exe" "" "$INSTDIR\tabrel.exe" 0 \
                 SW_SHOWNORMAL "" "Preenche, confere e imprime a ${NOME}"

  WriteRegStr HKLM "${CHAVE}" "DisplayName" "${NOME}"
  WriteRegStr HKLM "${CHAVE}" "DisplayIcon" "$INSTDIR\tabrel.exe,0"
  WriteRegStr HKLM "${CHAVE}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKLM "${CHAVE}" "Publisher" "${EDITOR}"
  WriteRegStr HKLM "${CHAVE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CHAVE}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${CHAVE}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${CHAVE}" "EstimatedSize" ${TAMANHO}
  WriteRegDWORD HKLM "${CHAVE}" "NoModify" 1
  WriteRegDWORD HKLM "${CHAVE}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NOME}.lnk"
  !insertmacro TABREL_REMOVER_ARQUIVOS
  ; The lock a copy that was killed leaves beside its registration; the
  ; registration itself stays, and with it the folder.
  Delete "$INSTDIR\Vilgo.ini.lock"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CHAVE}"
SectionEnd

; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows setup: installs Verwantis for the current user, without administrator rights, with
; a Start menu entry, "Open with" for .ged files and an uninstaller in the installed programs.
;
; Made by scripts/package.sh: makensis /DBRONMAP=<folder of the .exe files>
;   /DVERSIEBESTAND=<build-windows/packaging/Versie.nsh> /DUITVOER=<setup.exe> [/DMET_VENSTER]
;   [/DICOONBESTAND=<src/win32/verwantis.ico>]
; The folder of the .exe files also holds Licentie.txt (the GPL) and Kennisgevingen.txt (the
; notices of the runtimes linked into the programs), which the setup installs beside them.
; MET_VENSTER is given when the Windows build made the window, verwantis.exe; without it the
; setup carries the command-line tool alone.

Unicode true
; The programs are 64-bit, and so is the setup: it runs where they run.
Target amd64-unicode
ManifestDPIAware true
; Everything goes into the user's own folders and registry: no administrator is asked for.
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "${VERSIEBESTAND}"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WordFunc.nsh"

!define UNINSTALL_SLEUTEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Verwantis"
!define PROGID "Verwantis.GedcomBestand"
!define VERWIJDERAAR "Verwijderen.exe"
; Exit codes of a silent run that changed nothing, beside NSIS's own (1 cancelled, 2 aborted):
; the program of that folder is running, or a newer version is installed.
!define CODE_PROGRAMMA_OPEN 3
!define CODE_NIEUWERE_VERSIE 4

Name "Verwantis"
OutFile "${UITVOER}"
; The user's programs folder (FOLDERID_UserProgramFiles); a reinstall finds the earlier choice.
InstallDir "$LOCALAPPDATA\Programs\Verwantis"
InstallDirRegKey HKCU "${UNINSTALL_SLEUTEL}" "InstallLocation"
BrandingText "Verwantis ${VERSIE}"

; The program's own icon on the setup and its uninstaller.
!ifdef ICOONBESTAND
  !define MUI_ICON "${ICOONBESTAND}"
  !define MUI_UNICON "${ICOONBESTAND}"
!endif
!define MUI_ABORTWARNING
; The GPL asks for no acceptance, so the page informs and goes on with the usual button.
!define MUI_LICENSEPAGE_TEXT_TOP "Verwantis is vrije software onder de GNU General Public License, versie 3 of later."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "U mag Verwantis gebruiken, verspreiden en aanpassen onder de voorwaarden hierboven; u hoeft ze niet te aanvaarden om het programma te gebruiken. Er is GEEN GARANTIE. De kennisgevingen van de meegeleverde onderdelen staan in Kennisgevingen.txt."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${BRONMAP}\Licentie.txt"
; The question about a running program comes as the folder is chosen, from the page itself; the
; installing section asks again only for a program started since (and for a silent run).
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE ZorgDatProgrammaDicht
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef MET_VENSTER
  !define MUI_FINISHPAGE_RUN "$INSTDIR\verwantis.exe"
!endif
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.ZorgDatProgrammaDicht
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Dutch"

VIProductVersion "${VERSIE_VIER}"
VIAddVersionKey /LANG=${LANG_DUTCH} "ProductName" "Verwantis"
VIAddVersionKey /LANG=${LANG_DUTCH} "ProductVersion" "${VERSIE}"
VIAddVersionKey /LANG=${LANG_DUTCH} "FileVersion" "${VERSIE}"
VIAddVersionKey /LANG=${LANG_DUTCH} "CompanyName" "${MAKER}"
VIAddVersionKey /LANG=${LANG_DUTCH} "FileDescription" "Installatie van Verwantis ${VERSIE}"
VIAddVersionKey /LANG=${LANG_DUTCH} "LegalCopyright" "${MAKER}; GNU General Public License, versie 3 of later"

; Adds the program's name to $0 when it runs. Opened for writing without truncating: nothing of
; the file changes.
!macro ProgrammaLoopt NAAM
  ${If} ${FileExists} "$INSTDIR\${NAAM}"
    ClearErrors
    FileOpen $1 "$INSTDIR\${NAAM}" a
    ${If} ${Errors}
      ${If} $0 == ""
        StrCpy $0 "${NAAM}"
      ${Else}
        StrCpy $0 "$0, ${NAAM}"
      ${EndIf}
    ${Else}
      FileClose $1
    ${EndIf}
  ${EndIf}
!macroend
; A program of the installed folder that runs holds its .exe open: Windows lets no one write to
; it then, which is how it is found. The user is asked to close it until it is closed or they
; stop; a silent run stops at once with its own exit code. Nothing has been changed then.
!macro ZorgDatProgrammaDicht UN
Function ${UN}ZorgDatProgrammaDicht
  Push $0
  Push $1
  opnieuw:
  StrCpy $0 ""
  !insertmacro ProgrammaLoopt "verwantis.exe"
  !insertmacro ProgrammaLoopt "verwantis-cli.exe"
  ${If} $0 != ""
    ${If} ${Silent}
      SetErrorLevel ${CODE_PROGRAMMA_OPEN}
      Quit
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Verwantis is nog geopend in $INSTDIR ($0).$\r$\n$\r$\nSluit het programma en kies Opnieuw, of kies Annuleren om te stoppen zonder iets te veranderen." /SD IDCANCEL IDRETRY opnieuw
    SetErrorLevel ${CODE_PROGRAMMA_OPEN}
    Quit
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro ZorgDatProgrammaDicht ""
!insertmacro ZorgDatProgrammaDicht "un."

; A newer version already installed is replaced only when the user says so; a silent run leaves
; it and ends with its own exit code.
Function .onInit
  ReadRegStr $0 HKCU "${UNINSTALL_SLEUTEL}" "DisplayVersion"
  ${If} $0 != ""
    ${VersionCompare} $0 "${VERSIE}" $1
    ${If} $1 == 1
      ${If} ${Silent}
        SetErrorLevel ${CODE_NIEUWERE_VERSIE}
        Quit
      ${EndIf}
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Er is al een nieuwere versie van Verwantis geïnstalleerd ($0).$\r$\n$\r$\nWilt u die vervangen door de oudere versie ${VERSIE}?" /SD IDNO IDYES doorgaan
      SetErrorLevel ${CODE_NIEUWERE_VERSIE}
      Quit
      doorgaan:
    ${EndIf}
  ${EndIf}
FunctionEnd

; Explorer reads file associations once; after a change it is told to read them again.
!macro MeldAssociatiesGewijzigd
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Verwantis"
  Call ZorgDatProgrammaDicht
  SetOutPath "$INSTDIR"
  ClearErrors
  File "${BRONMAP}\verwantis-cli.exe"
!ifdef MET_VENSTER
  File "${BRONMAP}\verwantis.exe"
!endif
  File "${BRONMAP}\Licentie.txt"
  File "${BRONMAP}\Kennisgevingen.txt"
  WriteUninstaller "$INSTDIR\${VERWIJDERAAR}"
  ; A file that could not be written after all (the user chose Negeren): no entry in the
  ; installed programs for a mixed install.
  ${If} ${Errors}
    DetailPrint "Niet alle bestanden konden worden geschreven; Verwantis is niet volledig geïnstalleerd."
    SetErrorLevel 2
    Abort
  ${EndIf}

  ; A console in the program's folder, with the tool's help, so that the tool is at hand;
  ; the folder is not added to PATH (a PATH longer than NSIS's strings would be cut short).
  CreateShortCut "$SMPROGRAMS\Verwantis-opdrachtregel.lnk" "$SYSDIR\cmd.exe" \
    "/k verwantis-cli.exe --help" "$SYSDIR\cmd.exe" 0 SW_SHOWNORMAL "" \
    "verwantis-cli: Verwantis voor scripts"
!ifdef MET_VENSTER
  CreateShortCut "$SMPROGRAMS\Verwantis.lnk" "$INSTDIR\verwantis.exe" "" \
    "$INSTDIR\verwantis.exe" 0 SW_SHOWNORMAL "" "Zoekt hoe twee personen in een stamboom verwant zijn"
  !define OPENEN `"$INSTDIR\verwantis.exe" "%1"`
  !define ICOON `"$INSTDIR\verwantis.exe",0`
!else
  ; Without the window a .ged file opens in a console that lists its persons.
  !define OPENEN `"$SYSDIR\cmd.exe" /k ""$INSTDIR\verwantis-cli.exe" personen "%1""`
  !define ICOON `"$INSTDIR\${VERWIJDERAAR}",0`
!endif

  ; "Open with" only: the user's choice of a default program for .ged files stays theirs.
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "GedCombestand"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" '${ICOON}'
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open" "" "Openen met Verwantis"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '${OPENEN}'
  WriteRegStr HKCU "Software\Classes\.ged\OpenWithProgids" "${PROGID}" ""
  !insertmacro MeldAssociatiesGewijzigd

  WriteRegStr HKCU "${UNINSTALL_SLEUTEL}" "DisplayName" "Verwantis"
  WriteRegStr HKCU "${UNINSTALL_SLEUTEL}" "DisplayVersion" "${VERSIE}"
  WriteRegStr HKCU "${UNINSTALL_SLEUTEL}" "Publisher" "${MAKER}"
  WriteRegStr HKCU "${UNINSTALL_SLEUTEL}" "DisplayIcon" '${ICOON}'
  WriteRegStr HKCU "${UNINSTALL_SLEUTEL}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_SLEUTEL}" "UninstallString" '"$INSTDIR\${VERWIJDERAAR}"'
  WriteRegStr HKCU "${UNINSTALL_SLEUTEL}" "QuietUninstallString" '"$INSTDIR\${VERWIJDERAAR}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_SLEUTEL}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_SLEUTEL}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/M=*.exe /S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_SLEUTEL}" "EstimatedSize" $0
SectionEnd

; Removes exactly what the setup made. Files the user put in the program's folder (such as
; Voorzetsels.txt) stay, and the folder with them; the program's own records below
; HKCU\Software\Kestrova are the user's and stay too.
Section "Uninstall"
  Call un.ZorgDatProgrammaDicht
  Delete "$INSTDIR\verwantis.exe"
  Delete "$INSTDIR\verwantis-cli.exe"
  ; A program started in the meantime stays; so does everything else then, the entry in the
  ; installed programs included, so that it can be removed later.
  ${If} ${FileExists} "$INSTDIR\verwantis.exe"
  ${OrIf} ${FileExists} "$INSTDIR\verwantis-cli.exe"
    SetErrorLevel ${CODE_PROGRAMMA_OPEN}
    Abort
  ${EndIf}
  Delete "$INSTDIR\Licentie.txt"
  Delete "$INSTDIR\Kennisgevingen.txt"
  Delete "$INSTDIR\${VERWIJDERAAR}"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\Verwantis.lnk"
  Delete "$SMPROGRAMS\Verwantis-opdrachtregel.lnk"

  DeleteRegValue HKCU "Software\Classes\.ged\OpenWithProgids" "${PROGID}"
  ; Another program's entries for .ged keep both keys.
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Classes\.ged\OpenWithProgids"
  DeleteRegKey /ifnosubkeys /ifnovalues HKCU "Software\Classes\.ged"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  !insertmacro MeldAssociatiesGewijzigd

  DeleteRegKey HKCU "${UNINSTALL_SLEUTEL}"
SectionEnd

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

!define UNINSTALL_SLEUTEL "Software\Microsoft\Windows\CurrentVersion\Uninstall\Verwantis"
!define PROGID "Verwantis.GedcomBestand"
!define VERWIJDERAAR "Verwijderen.exe"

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
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef MET_VENSTER
  !define MUI_FINISHPAGE_RUN "$INSTDIR\verwantis.exe"
!endif
!insertmacro MUI_PAGE_FINISH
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

; Explorer reads file associations once; after a change it is told to read them again.
!macro MeldAssociatiesGewijzigd
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Verwantis"
  SetOutPath "$INSTDIR"
  File "${BRONMAP}\verwantis-cli.exe"
!ifdef MET_VENSTER
  File "${BRONMAP}\verwantis.exe"
!endif
  File "${BRONMAP}\Licentie.txt"
  File "${BRONMAP}\Kennisgevingen.txt"
  WriteUninstaller "$INSTDIR\${VERWIJDERAAR}"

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
  Delete "$INSTDIR\verwantis.exe"
  Delete "$INSTDIR\verwantis-cli.exe"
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

; The Windows installer: Pyrelume.scr into the system folder, where the
; Screen Saver Settings dialog lists it, an uninstaller and the licence in a
; folder of their own, and an entry in Add or Remove Programs.
;
; Built by scripts/release/build-windows.sh, which passes everything that
; belongs to one release:
;   makensis -DVERSION=1.2.3 -DHOMEPAGE=https://... -DSCR=path/Pyrelume.scr
;            -DLICENSE=path/LICENSE.txt -DOUTFILE=path/setup.exe pyrelume.nsi
;
; The installer is a 32-bit program. On 64-bit Windows such a program sees
; SysWOW64 when it asks for System32, and the registry's 32-bit view; but the
; settings dialog there is a 64-bit program and looks only in the real
; System32. So file-system redirection is turned off around everything that
; touches the system folder, and the Uninstall key is written in the 64-bit
; view, in the installer and the uninstaller alike.

!ifdef VERSION & HOMEPAGE & SCR & LICENSE & OUTFILE
!else
  !error "pass -DVERSION= -DHOMEPAGE= -DSCR= -DLICENSE= -DOUTFILE= (see the top of this file)"
!endif

Unicode true
SetCompressor /SOLID lzma
; Same input, same bytes: nothing here may depend on when or where it is
; built. File records each file's time, which the build script fixes.
SetDateSave on

!define PRODUCT "Pyrelume"
!define PUBLISHER "The Pyrelume authors"
!define SCR_NAME "Pyrelume.scr"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; Windows keeps four numbers; ours have three.
!define VERSION_QUAD "${VERSION}.0"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; Program Files (x86) on 64-bit Windows: what is kept here, the uninstaller,
; is a 32-bit program like the installer, and that is where Windows keeps
; 32-bit programs.
InstallDir "$PROGRAMFILES\${PRODUCT}"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
BrandingText "${PRODUCT} ${VERSION} - ${HOMEPAGE}"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "Comments" "${HOMEPAGE}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include x64.nsh

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Open the Screen Saver Settings with Pyrelume selected"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!define MUI_FINISHPAGE_LINK "${HOMEPAGE}"
!define MUI_FINISHPAGE_LINK_LOCATION "${HOMEPAGE}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Offers the restart when the screen saver was running and could only be
; marked for deletion.
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "English"

; Writing into the system folder and HKLM needs an administrator; without one
; (UAC turned off, a standard user) stop before anything is written rather
; than fail half way.
!macro RequireAdmin
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_ICONSTOP "Installing ${PRODUCT} needs administrator rights." /SD IDOK
    SetErrorLevel 740 ; ERROR_ELEVATION_REQUIRED
    Quit
  ${EndIf}
!macroend

; The native System32 and the 64-bit registry view, on 64-bit Windows; on
; 32-bit Windows there is only one of each and these do nothing.
!macro NativeSystem
  ${If} ${RunningX64}
    ${DisableX64FSRedirection}
    SetRegView 64
  ${EndIf}
!macroend
!macro RedirectedSystem
  ${If} ${RunningX64}
    ${EnableX64FSRedirection}
    SetRegView default
  ${EndIf}
!macroend

Function .onInit
  SetShellVarContext all
  !insertmacro RequireAdmin
FunctionEnd

Section "Pyrelume" SecMain
  SectionIn RO

  SetOutPath "$INSTDIR"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  !insertmacro NativeSystem
  SetOutPath "$SYSDIR"
  File "${SCR}"
  ; The size Add or Remove Programs shows, in KB: the screen saver and the
  ; folder beside it.
  ${GetSize} "$SYSDIR" "/M=${SCR_NAME} /S=0K /G=0" $1 $2 $3
  ${GetSize} "$INSTDIR" "/S=0K" $2 $3 $4
  IntOp $1 $1 + $2

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${UNINSTALLER},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "${HOMEPAGE}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  !insertmacro RedirectedSystem
  SetOutPath "$INSTDIR"
SectionEnd

; The finish page's checkbox (the finish page never shows in a silent
; install). What the screen saver's own "Install" verb runs: the settings
; dialog opens with it chosen. Run with redirection off, so that it is the
; native rundll32 and desk.cpl, which see the file where it was put.
Function OpenScreenSaverSettings
  !insertmacro NativeSystem
  Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $SYSDIR\${SCR_NAME}'
  !insertmacro RedirectedSystem
FunctionEnd

Function un.onInit
  SetShellVarContext all
  !insertmacro RequireAdmin
FunctionEnd

Section "Uninstall"
  !insertmacro NativeSystem
  StrCpy $0 "$SYSDIR\${SCR_NAME}"

  ; A screen saver setting left pointing at a file that is gone would have
  ; Windows start nothing when the time comes. Windows often keeps the path
  ; in its short upper-case form (C:\WINDOWS\SYSTEM32\PYRELU~1.SCR), so
  ; compare with both forms; LogicLib's == ignores case. The short form is
  ; only to be had while the file is still there.
  StrCpy $1 ""
  ${If} ${FileExists} "$0"
    GetFullPathName /SHORT $1 "$0"
  ${EndIf}
  ReadRegStr $2 HKCU "Control Panel\Desktop" "SCRNSAVE.EXE"
  ${If} $2 != ""
    ${If} $2 == $0
    ${OrIf} $2 == $1
      DeleteRegValue HKCU "Control Panel\Desktop" "SCRNSAVE.EXE"
      DetailPrint "The screen saver setting pointed at ${PRODUCT}: cleared."
    ${EndIf}
  ${EndIf}

  ; A screen saver that is running cannot be deleted now: it goes at the
  ; next restart.
  Delete /REBOOTOK "$0"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  !insertmacro RedirectedSystem

  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
SectionEnd

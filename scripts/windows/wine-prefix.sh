# Sourced (by sh or bash) by the scripts that make a Wine prefix: how a
# prefix is set up for unattended runs, written once.

# No Mono or Gecko installer, and no desktop menu entries written to $HOME.
wine_dll_overrides="mscoree,mshtml=;winemenubuilder.exe=d"

# wine_leave_windows_unmanaged WINE: there is no window manager on a test
# display, and Wine otherwise waits two seconds for one whenever a window is
# destroyed. WINE is the loader to run (wine, or wine64 for a 64-bit prefix).
wine_leave_windows_unmanaged() {
    "$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
}

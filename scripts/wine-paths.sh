# The Wine programs that the test environment, the test programs' emulator
# (cmake/wine-run.sh), the run command and the benchmarks use, named in this one place.
# Wine runs as the 64-bit loader itself: the wine wrapper picks a 32-bit loader, which
# cannot run here. Sourced by sh and bash; Q7_WINE and Q7_WINESERVER set by the caller win.
Q7_WINE=${Q7_WINE:-/usr/lib/wine/wine64}
Q7_WINESERVER=${Q7_WINESERVER:-/usr/lib/wine/wineserver}

#!/usr/bin/env bash
# Windows programs that import no DLL but those every Windows has: nothing
# of MinGW's runtime (libstdc++, libgcc, winpthread) and no library the
# program uses (zlib, FreeType, libjpeg, giflib, libpng) left as a DLL.
#   imports.sh <objdump> <program.exe>...
set -euo pipefail
objdump=$1
shift
# Windows' own DLLs a program of this kind may name: the kernel, windows and
# drawing, the C runtime every Windows carries, DPI (shcore), timers
# (winmm), the shell, COM, themes, composition and input methods.
allowed=" kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shcore.dll winmm.dll shell32.dll ole32.dll comctl32.dll uxtheme.dll dwmapi.dll imm32.dll version.dll "
status=0
for program in "$@"; do
  dlls=$("$objdump" -p "$program" | sed -nE 's/^[[:space:]]*DLL Name: (.*)$/\1/p' | tr 'A-Z' 'a-z')
  if [[ -z $dlls ]]; then
    echo "FAIL: $program: objdump lists no imported DLL at all" >&2
    status=1
    continue
  fi
  for dll in $dlls; do
    if [[ $allowed != *" $dll "* ]]; then
      echo "FAIL: $(basename "$program") needs $dll, which Windows does not have" >&2
      status=1
    fi
  done
  echo "$(basename "$program"): $(echo $dlls)"
done
exit $status

#!/usr/bin/env bash
# The Windows release files are reproducible: the program, the installer and
# the zip made again from a copy of the sources at another path, in another
# build folder, at a later second, in another time zone and under another
# umask, are the build folder's byte for byte. The second build reuses the
# static libraries' cache and the first build's Wine prefix; only the
# program is compiled again. On a difference it says where: the first
# differing bytes, the PE headers, the zip's listing, and any folder of
# either build named inside.
#   reproducible.sh <source-dir> <build-dir> <program.exe> <setup.exe> <win64.zip> <objdump>
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
firsts=("$3" "$4" "$5")
objdump=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
started=$SECONDS
first_umask=$(umask)
# What `make windows-package` does: the release's own date, not a caller's.
unset SOURCE_DATE_EPOCH

for file in "${firsts[@]}"; do
  [[ -f $file ]] || fail "no $file: make windows-package makes it"
done
# The build folder's release files are the first side: they must hold the
# program as it is now, or the comparison would be with an older one.
name=$(basename "${firsts[2]}" -win64.zip)
unzip -p "${firsts[2]}" "$name/grimveil-guide.exe" | cmp -s - "${firsts[0]}" ||
  fail "${firsts[2]} holds an older program than ${firsts[0]}: make windows-package again"
made_first=$(stat -c %Y "${firsts[1]}")

# The sources copied elsewhere, without git's files, build folders or the
# static libraries' cache (which the second build shares).
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
libs=$(cached GRIMVEIL_WINDOWS_LIBS)
copy=$work/elsewhere/grimveil
mkdir -p "$copy"
shopt -s dotglob nullglob
for entry in "$source_dir"/*; do
  [[ $(basename "$entry") == .git || -f $entry/CMakeCache.txt || $libs == "$entry"/* ]] || cp -a "$entry" "$copy/"
done
shopt -u dotglob nullglob

# Configured as the build folder is; the libraries are the cache's, never built again.
second=$work/other-build
umask 0002
cmake -S "$copy" -B "$second" -G "$(cached CMAKE_GENERATOR)" \
  -DCMAKE_TOOLCHAIN_FILE="$copy/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
  -DGRIMVEIL_WERROR="$(cached GRIMVEIL_WERROR)" \
  -DGRIMVEIL_WINDOWS_LIBS="$libs" >"$work/configure.log" 2>&1 ||
  fail "cmake: $(cat "$work/configure.log")"
# The tools the build runs under Wine use the first build's prefix: a new
# one would cost twenty seconds and change nothing that is built.
until (($(date +%s) > made_first)); do sleep 0.1; done
WINEPREFIX=$build/wineprefix TZ=KIR-14 cmake --build "$second" -j 2 --target windows_package \
  >"$work/build.log" 2>&1 || fail "build: $(tail -n 40 "$work/build.log")"
seconds=(
  "$second/$(basename "${firsts[0]}")"
  "$second/$(basename "${firsts[1]}")"
  "$second/$(basename "${firsts[2]}")"
)

differ=0
for i in 0 1 2; do
  first=${firsts[i]} again=${seconds[i]}
  cmp -s "$first" "$again" && continue
  differ=1
  echo "--- $(basename "$first") differs: $first and $again" >&2
  cmp -l "$first" "$again" | head -n 5 >&2 || true
  case $first in
  *.zip)
    diff <(zipinfo -v "$first" | tail -n +3) <(zipinfo -v "$again" | tail -n +3) >&2 || true
    ;;
  *.exe)
    diff <("$objdump" -p "$first") <("$objdump" -p "$again") | head -n 20 >&2 || true
    for side in "$first" "$again"; do
      grep -a -o -F -e "$source_dir" -e "$build" -e "$copy" -e "$second" -e "$libs" "$side" | sort | uniq -c >&2 || true
    done
    ;;
  esac
done
((differ == 0)) || fail "the Windows files made again elsewhere and later are not the same"
names=()
for file in "${firsts[@]}"; do names+=("$(basename "$file") ($(stat -c %s "$file") bytes)"); done
echo "ok: ${names[*]}: the same from $source_dir in $build and from $copy in $second," \
  "made $(($(date +%s) - made_first)) s apart under umask $first_umask and 0002, the second in UTC+14" \
  "($((SECONDS - started)) s)"

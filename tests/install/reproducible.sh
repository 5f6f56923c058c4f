#!/usr/bin/env bash
# The Debian package is reproducible: made again from a copy of the sources
# at another path, in another build folder, at a later second and under
# another umask, it is the build folder's package byte for byte. On a
# difference it says where: the ar members, the control fields, the listing
# (modes, owners, times) and the first differing bytes of each file.
#   reproducible.sh <source-dir> <build-dir>
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
started=$SECONDS
first_umask=$(umask)
# What `make package` does: the package's own date, not a caller's.
unset SOURCE_DATE_EPOCH

# package <build-dir> <out-dir>: the .deb's path.
package() {
  (cd "$1" && cpack -G DEB -B "$2") >"$2.log" 2>&1 || fail "cpack in $1: $(cat "$2.log")"
  local debs=("$2"/*.deb)
  ((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "cpack in $1 made ${debs[*]}"
  echo "${debs[0]}"
}

first=$(package "$build" "$work/first")
made_first=$(date +%s)

# The sources copied elsewhere, without build folders or git's files.
copy=$work/elsewhere/grimveil
mkdir -p "$copy"
shopt -s dotglob nullglob
for entry in "$source_dir"/*; do
  [[ $(basename "$entry") == .git || -f $entry/CMakeCache.txt ]] || cp -a "$entry" "$copy/"
done
shopt -u dotglob nullglob

# Configured as the build folder is, building only what the package holds:
# cpack then installs without building everything else first.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
second=$work/other-build
umask 0002
cmake -S "$copy" -B "$second" -G "$(cached CMAKE_GENERATOR)" \
  -DCMAKE_BUILD_TYPE="$(cached CMAKE_BUILD_TYPE)" \
  -DCMAKE_CXX_COMPILER="$(cached CMAKE_CXX_COMPILER)" \
  -DCMAKE_CXX_FLAGS="$(cached CMAKE_CXX_FLAGS)" \
  -DGRIMVEIL_WERROR="$(cached GRIMVEIL_WERROR)" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$work/configure.log" 2>&1 ||
  fail "cmake: $(cat "$work/configure.log")"
cmake --build "$second" -j 2 --target grimveil-guide grimveil_compressed_docs >"$work/build.log" 2>&1 ||
  fail "build: $(tail -n 40 "$work/build.log")"
# A later second than the first package's, whatever the build took.
until (($(date +%s) > made_first)); do sleep 0.1; done
again=$(package "$second" "$work/second")

if cmp -s "$first" "$again"; then
  echo "ok: $(basename "$first"): the same $(stat -c %s "$first") bytes from $source_dir in $build" \
    "and from $copy in $second, made $(($(date +%s) - made_first)) s apart under umask $first_umask and 0002" \
    "($((SECONDS - started)) s)"
  exit 0
fi

# Where they differ.
echo "the packages differ: $first and $again" >&2
cmp -l "$first" "$again" | head -n 5 >&2 || true
for side in first second; do
  deb=$first
  [[ $side == second ]] && deb=$again
  mkdir -p "$work/ar-$side" "$work/data-$side"
  (cd "$work/ar-$side" && ar x "$deb")
  ar tv "$deb" >"$work/ar-$side.txt"
  dpkg-deb -I "$deb" >"$work/control-$side.txt"
  dpkg-deb -c "$deb" >"$work/listing-$side.txt"
  dpkg-deb -x "$deb" "$work/data-$side"
done
diff "$work/ar-first.txt" "$work/ar-second.txt" >&2 && echo "ar members' headers: the same" >&2 || true
for member in "$work"/ar-first/*; do
  cmp -s "$member" "$work/ar-second/$(basename "$member")" || echo "ar member $(basename "$member") differs" >&2
done
diff "$work/control-first.txt" "$work/control-second.txt" >&2 && echo "control: the same" >&2 || true
diff "$work/listing-first.txt" "$work/listing-second.txt" >&2 && echo "listing: the same" >&2 || true
while read -r file; do
  echo "--- $file differs:" >&2
  cmp -l "$work/data-first/$file" "$work/data-second/$file" | head -n 5 >&2 || true
  if [[ $(head -c 4 "$work/data-first/$file") == $'\x7fELF' ]]; then
    for side in first second; do
      readelf -n "$work/data-$side/$file" | grep -i 'build id' >&2 || true
      strings "$work/data-$side/$file" | grep -F -e "$source_dir" -e "$build" -e "$copy" -e "$second" >&2 || true
    done
  fi
done < <(cd "$work/data-first" && find . -type f | sort | while read -r f; do
  cmp -s "$f" "$work/data-second/$f" || echo "$f"
done)
fail "the package made again elsewhere and later is not the same file"

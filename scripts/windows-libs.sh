#!/usr/bin/env bash
# Builds the static libraries the Windows program links, which Debian has no
# MinGW packages of (FreeType, libjpeg-turbo, giflib, and libpng for the
# snapshot tool), from Debian's own source packages: the same versions and
# patches as the Linux build, so that both draw the same pixels. zlib comes
# from libz-mingw-w64-dev.
#   windows-libs.sh [cache-folder]    default: build-windows-libs/ in the checkout
# Prints the prefix holding include/ and lib/ as its last line. The prefix is
# named after the pinned versions and this script's build steps, so a change
# of either builds a new one and an unchanged one is reused at once.
#
# The sources are fetched with apt-get source through a private apt
# configuration under the cache folder (its own sources.list, state and
# cache): the system's apt configuration is neither read nor changed.
#
# When the archive drops a pinned revision (a security update replaces it),
# the script builds the revision the archive has now and says so in one line;
# to make that the pin, copy the version it names into `pins` below.
set -euo pipefail

pins=(
  freetype=2.12.1+dfsg-5+deb12u4
  libjpeg-turbo=1:2.1.5-2
  giflib=5.2.1-2.5+deb12u1
  libpng1.6=1.6.39-2+deb12u5
)
triplet=x86_64-w64-mingw32
jobs=${JOBS:-2}

here=$(cd "$(dirname "$0")/.." && pwd)
cache=${1:-$here/build-windows-libs}
toolchain=$here/cmake/mingw-w64-x86_64.cmake
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

key=$( (printf '%s\n' "${pins[@]}"; cat "$0" "$toolchain") | sha256sum | cut -c1-12)
prefix=$cache/$triplet-$key
if [[ -f $prefix/VERSIONS ]]; then
  echo "$prefix"
  exit 0
fi
log() { echo "windows-libs: $*" >&2; }

# --- The sources, through a private apt configuration.
apt=$cache/apt
mkdir -p "$apt/sources.list.d" "$apt/state/lists/partial" "$apt/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
cat >"$apt/sources.list" <<EOF
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$keyring] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_options=(
  -o "Dir::Etc::SourceList=$apt/sources.list"
  -o "Dir::Etc::SourceParts=$apt/sources.list.d"
  -o "Dir::State=$apt/state"
  -o "Dir::Cache=$apt/cache"
  -o Debug::NoLocking=true
)
# As root apt hands downloads to its _apt user, which may not reach a
# checkout: the files go to a folder of our own, so keep them as we are.
[[ $(id -u) -ne 0 ]] || apt_options+=(-o APT::Sandbox::User=root)
log "fetching the source lists (private apt configuration in $apt)"
apt-get "${apt_options[@]}" -qq update

# What earlier pins or steps built is of no more use.
rm -rf "$cache"/work-* "$cache/$triplet"-*
work=$cache/work-$key
mkdir -p "$work" "$prefix.part"
versions=()
for pin in "${pins[@]}"; do
  name=${pin%%=*}
  mkdir -p "$work/$name"
  if ! (cd "$work/$name" && apt-get "${apt_options[@]}" -qq --only-source source "$pin" >/dev/null 2>"$work/$name.log"); then
    # The archive keeps few revisions of a package; a pinned one replaced by
    # an update is gone from it. The revisions it lists, newest first.
    now=
    for version in $(apt-cache "${apt_options[@]}" showsrc --only-source "$name" 2>/dev/null |
      sed -nE 's/^Version: //p' | sort -u | sort -r -V); do
      rm -rf "${work:?}/$name" && mkdir -p "$work/$name"
      if (cd "$work/$name" && apt-get "${apt_options[@]}" -qq --only-source source "$name=$version" >/dev/null 2>>"$work/$name.log"); then
        now=$version
        break
      fi
    done
    if [[ -z $now ]]; then
      cat "$work/$name.log" >&2
      log "no revision of the source of $name could be fetched from the archive"
      exit 1
    fi
    log "$name ${pin#*=} is no longer in the archive: building $now instead (pin $name=$now in scripts/windows-libs.sh to keep it)"
  fi
  dsc=$(cd "$work/$name" && ls ./*.dsc)
  versions+=("$name $(sed -nE 's/^Version: //p' "$work/$name/$dsc")")
done
src() { find "$work/$1" -mindepth 1 -maxdepth 1 -type d | head -n 1; }

cross_cmake=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DGRIMVEIL_WINDOWS_LIBS="$prefix.part"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix.part"
  -DCMAKE_INSTALL_LIBDIR=lib
)
build() { # <name> <source> [cmake options]
  local name=$1 source=$2
  shift 2
  log "building $name"
  cmake -S "$source" -B "$work/$name-build" "${cross_cmake[@]}" "$@" >"$work/$name-build.log" 2>&1 &&
    nice cmake --build "$work/$name-build" -j "$jobs" >>"$work/$name-build.log" 2>&1 &&
    cmake --install "$work/$name-build" >>"$work/$name-build.log" 2>&1 || {
    tail -n 40 "$work/$name-build.log" >&2
    log "building $name failed; the whole log is $work/$name-build.log"
    exit 1
  }
}

# FreeType: fonts only from memory, so no bzip2, PNG, HarfBuzz or Brotli;
# zlib for its gzip reader (the packed PCF font), linked statically.
build freetype "$(src freetype)" -DBUILD_SHARED_LIBS=OFF \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_REQUIRE_ZLIB=ON
# libjpeg-turbo with its SIMD (nasm), the libjpeg 6b interface as on Debian.
# Its own install rules take a relative library folder as relative to the
# working directory: given whole.
build libjpeg-turbo "$(src libjpeg-turbo)" -DCMAKE_INSTALL_LIBDIR="$prefix.part/lib" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DREQUIRE_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
# libpng, for the snapshot tool's files.
build libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF
# giflib has a plain Makefile: the static library alone.
log "building giflib"
gif=$(src giflib)
nice make -C "$gif" -j "$jobs" libgif.a CC="$triplet-gcc-posix" AR="$triplet-gcc-ar-posix" \
  OFLAGS=-O2 >"$work/giflib-build.log" 2>&1 || {
  tail -n 40 "$work/giflib-build.log" >&2
  log "building giflib failed"
  exit 1
}
install -D -m 644 "$gif/libgif.a" "$prefix.part/lib/libgif.a"
install -D -m 644 "$gif/gif_lib.h" "$prefix.part/include/gif_lib.h"

printf '%s\n' "${versions[@]}" >"$prefix.part/VERSIONS"
rm -rf "$prefix"
mv "$prefix.part" "$prefix"
rm -rf "$work"
log "built: ${versions[*]}"
echo "$prefix"

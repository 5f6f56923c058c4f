#!/usr/bin/env bash
# Installs the Debian packages a command needs, skipping what is already
# there, so that a second run costs well under a second.
#   install-deps.sh            what building needs: every target of the build,
#                              the artwork, the documents and the package
#   install-deps.sh --test     that and the tools of the tests and benches
#   install-deps.sh --windows  the Windows build and its tests: the MinGW-w64
#                              cross compiler, Wine, NSIS and the sources the
#                              static libraries are built from
#   install-deps.sh --format   clang-format, for `make format` only
set -euo pipefail

build_packages=(
  cmake g++ make pkg-config
  # the window layer speaks X through xcb; pictures decode with the
  # libraries the artwork generator encodes with
  libxcb1-dev libxcb-shm0-dev libxcb-randr0-dev libjpeg62-turbo-dev libgif-dev libpng-dev libfreetype-dev
  # the bench's and the tests' X clients, configured and built with the rest
  libx11-dev libxext-dev libxdamage-dev libxtst-dev
  # the fonts compiled into the program
  xfonts-terminus fonts-league-spartan fonts-liberation2 fonts-blankenburg
  # the artwork generator (a build tool; the program links none of it) and
  # the fonts it draws with
  libcairo2-dev fonts-dejavu-core fonts-dejavu-extra
  # the Debian package: dpkg-shlibdeps finds its runtime dependencies; CPack
  # runs file on the program first
  dpkg-dev file
)
test_packages=(
  libgtest-dev googletest
  # the real-window tests: a private X server, clients that drive and watch
  # it, and the window managers the guide meets
  xvfb xauth xdotool wmctrl x11-utils x11-xserver-utils python3 strace valgrind
  openbox xfwm4 icewm kwin-x11 kwin-style-breeze mutter dbus
  # ones that size windows their own way: full screen, tiled
  matchbox-window-manager spectrwm
  # a Wayland compositor, and Xwayland to serve X clients on it
  weston xwayland
  # the checks of the installed desktop entry and metainfo, and of the
  # package (lintian) and its manual page (man-db renders it)
  desktop-file-utils appstream lintian man-db
)
windows_packages=(
  # the host compiler builds the embedding tool, which runs during the build
  cmake make g++
  # the cross compiler, with POSIX threads for std::thread and std::mutex
  g++-mingw-w64-x86-64-posix
  # the tests run the .exe through Wine
  wine wine64
  # the installer, and the portable .zip (unzip reads it back in its test)
  nsis zip unzip
  # libjpeg-turbo's SIMD; zlib for FreeType's gzip reader, cross-built
  nasm libz-mingw-w64-dev
  # apt-get source unpacks the libraries' source packages with dpkg-source
  dpkg-dev
  # GoogleTest's sources, built for the cross target with the tests
  googletest
  # the fonts compiled into the program
  xfonts-terminus fonts-league-spartan fonts-liberation2 fonts-blankenburg
)
case ${1:-} in
  '') packages=("${build_packages[@]}") ;;
  --test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  --windows) packages=("${windows_packages[@]}") ;;
  --format) packages=(clang-format) ;;
  *)
    echo "usage: $0 [--test | --windows | --format]" >&2
    exit 2
    ;;
esac

# One query for the whole list: a package dpkg has never heard of is missing too.
declare -A installed=()
while read -r p state; do
  if [[ $state == installed ]]; then installed[$p]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [[ -n ${installed[$p]:-} ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "Missing Debian packages and no sudo to install them: as root, run 'apt-get update && apt-get install --no-install-recommends ${missing[*]}', then try again." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
# fontconfig's trigger does not always run for fonts set up after fontconfig
# in the same run: the window manager of the tests then scans those fonts at
# its first start, longer than the tests wait for a window.
if command -v fc-cache >/dev/null; then "${sudo[@]}" fc-cache; fi

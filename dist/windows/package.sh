#!/usr/bin/env bash
# The Windows release files, side by side in <out>:
#   <name>-win64.zip   the portable program: <name>/ with the .exe, LICENSE.txt, README.txt
#   <name>-setup.exe   the NSIS installer (installer.nsi)
# package.sh <makensis> <program.exe> <version> <source dir> <README.txt> <out>
set -euo pipefail
makensis=$1 exe=$2 version=$3 source=$4 readme=$5 out=$6
name=grimveil-guide-$version
zip=$out/$name-win64.zip
setup=$out/$name-setup.exe

stage=$(mktemp -d "$out/package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
cp "$exe" "$stage/$name/grimveil-guide.exe"
cp "$source/LICENSE" "$stage/$name/LICENSE.txt"
# Carriage returns for the Notepad of older Windows.
sed 's/\r*$/\r/' "$readme" >"$stage/$name/README.txt"
# The files' times, modes and order fixed, and no Unix extras: the same
# program makes the same zip and installer, whenever and wherever it is
# packaged. Both keep each file's time, zip's in local time, and zip its
# Unix mode, which the builder's umask would otherwise choose.
touch -d @"${SOURCE_DATE_EPOCH:-1767225600}" "$stage/$name" "$stage/$name"/*
chmod 0755 "$stage/$name" "$stage/$name/grimveil-guide.exe"
chmod 0644 "$stage/$name/LICENSE.txt" "$stage/$name/README.txt"
rm -f "$zip.part"
(cd "$stage" && TZ=UTC LC_ALL=C zip -q -X -D "$zip.part" "$name/grimveil-guide.exe" "$name/LICENSE.txt" "$name/README.txt")
mv "$zip.part" "$zip"

size_kb=$(( ($(stat -c %s "$exe") + $(stat -c %s "$source/LICENSE") + 1023) / 1024 ))
"$makensis" -V2 -NOCD \
  "-DVERSION=$version" "-DEXE=$stage/$name/grimveil-guide.exe" "-DLICENSE=$stage/$name/LICENSE.txt" \
  "-DICON=$source/assets/Main001_Icon.ico" "-DSIZE_KB=$size_kb" "-DOUTFILE=$setup.part" \
  "$source/dist/windows/installer.nsi"
mv "$setup.part" "$setup"
echo "$zip"
echo "$setup"

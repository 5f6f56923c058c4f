#!/usr/bin/env bash
# The program carries its Windows resources: the version the project states,
# its names, the program icon byte for byte, and the manifest (DPI awareness,
# supported systems, UTF-8 code page), as windres and objcopy read them back.
#   resources.sh <windres> <objcopy> <program.exe> <version> <icon.ico>
set -euo pipefail
windres=$1 objcopy=$2 exe=$3 version=$4 ico=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $(basename "$exe"): $*" >&2
  status=1
}

"$windres" -i "$exe" -O rc -o "$work/dump.rc"
"$objcopy" -O binary --only-section=.rsrc "$exe" "$work/rsrc.bin"
IFS=. read -r major minor patch <<<"$version"

# The version resource: numbers and strings, from the one version.
expect_rc() {
  grep -qE "$1" "$work/dump.rc" || fail "no match for /$1/ in the version resource"
}
expect_rc "FILEVERSION $major, ?$minor, ?$patch, ?0\$"
expect_rc "PRODUCTVERSION $major, ?$minor, ?$patch, ?0\$"
expect_rc "VALUE \"FileVersion\", \"$version\""
expect_rc "VALUE \"ProductVersion\", \"$version\""
expect_rc 'VALUE "ProductName", "Interactive Grimveil"'
expect_rc 'VALUE "FileDescription", "Interactive Grimveil"'
expect_rc 'VALUE "OriginalFilename", "grimveil-guide.exe"'
expect_rc 'VALUE "CompanyName", "Interactive Grimveil fans"'
expect_rc '^1 ICON|^1 GROUP_ICON|^1 14 '
expect_rc '^1 24 '

# The icon's pictures as the .ico holds them, after its header and directory.
hex() { od -An -v -tx1 "$@" | tr -d ' \n'; }
count=$(od -An -tu2 -j4 -N2 "$ico" | tr -d ' ')
pictures=$(tail -c +$((6 + 16 * count + 1)) "$ico" | hex)
rsrc=$(hex "$work/rsrc.bin")
[[ -n $pictures && $rsrc == *"$pictures"* ]] || fail "the icon's pictures are not those of $(basename "$ico")"

# The manifest, as the system reads it: UTF-8 text in the resources.
manifest=$(tr -c '[:print:]\n' '\n' <"$work/rsrc.bin" | tr -d '\n' | grep -o '<assembly.*</assembly>' || true)
[[ -n $manifest ]] || fail "no manifest among the resources"
for element in \
  '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
  '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
  '<activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings">UTF-8</activeCodePage>' \
  '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
  [[ $manifest == *"$element"* ]] || fail "the manifest lacks $element"
done
[[ $status == 0 ]] && echo "$(basename "$exe"): version $version, icon and manifest in place"
exit $status

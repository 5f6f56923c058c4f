#!/usr/bin/env bash
# The Windows release files under Wine, in a prefix of the test's own:
# the zip holds exactly the program, its licence and its README; the
# installer (silent, /S) puts the program, its uninstaller, a Start-menu
# shortcut and the entry of the installed programs in place, for the user;
# the uninstaller (/S) takes every one of them away again.
#   installer.sh <setup.exe> <win64.zip> <program.exe> <version> <LICENSE>
set -euo pipefail
setup=$1 zip=$2 exe=$3 version=$4 license=$5
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No Mono or Gecko prompts; no menu entries written into the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# --- The zip: these three files in one folder named with the version, no more.
name=grimveil-guide-$version
listed=$(unzip -Z1 "$zip" | sort)
expected=$(printf '%s\n' "$name/LICENSE.txt" "$name/README.txt" "$name/grimveil-guide.exe")
[[ $listed == "$expected" ]] || fail "the zip holds:"$'\n'"$listed"$'\n'"instead of:"$'\n'"$expected"
unzip -q "$zip" -d "$work/unzipped"
cmp "$exe" "$work/unzipped/$name/grimveil-guide.exe" || fail "the zip's program is not the one built"
cmp "$license" "$work/unzipped/$name/LICENSE.txt" || fail "the zip's licence is not LICENSE"
grep -q "Interactive Grimveil $version" "$work/unzipped/$name/README.txt" || fail "the zip's README names no version $version"

# --- The installer. Wine's services started first, their output elsewhere.
wine cmd /c exit </dev/null >/dev/null 2>&1
winpath() { wine cmd /c echo "%$1%" </dev/null 2>/dev/null | tr -d '\r'; }
unix() { winepath -u "$1" 2>/dev/null; }
local_data=$(unix "$(winpath LOCALAPPDATA)")
start_menu=$(unix "$(winpath APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
folder="$local_data/Programs/Interactive Grimveil"
shortcut="$start_menu/Interactive Grimveil.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\InteractiveGrimveil'
# What the prefix's drive holds, less the temporary folders the installers unpack into.
tree() { (cd "$WINEPREFIX/drive_c" && find . -path '*/Temp' -prune -o -path ./windows -prune -o -print | sort); }
tree >"$work/before"

wine "$setup" /S </dev/null >/dev/null 2>&1 || fail "the installer ended with status $?"
cmp "$exe" "$folder/grimveil-guide.exe" || fail "the installed program is not the one built"
cmp "$license" "$folder/LICENSE.txt" || fail "the installed licence is not LICENSE"
[[ -f $folder/Uninstall.exe ]] || fail "no uninstaller in $folder"
if [[ -f $shortcut ]]; then
  # The link names the installed program (Wine writes the path in UTF-16).
  tr -d '\0' <"$shortcut" | grep -qF 'Interactive Grimveil\grimveil-guide.exe' ||
    fail "the shortcut does not point at the installed program"
else
  fail "no Start-menu shortcut at $shortcut"
fi
entry=$(wine reg query "$key" </dev/null 2>/dev/null | tr -d '\r') || fail "no entry $key"
installed='C:\users\'"$(basename "$(dirname "$(dirname "$local_data")")")"'\AppData\Local\Programs\Interactive Grimveil'
while IFS='|' read -r value type data; do
  grep -qxF "    $value    $type    $data" <<<"$entry" || fail "the entry lacks $value $type $data; it holds:"$'\n'"$entry"
done <<EOF_VALUES
DisplayName|REG_SZ|Interactive Grimveil
DisplayVersion|REG_SZ|$version
Publisher|REG_SZ|Interactive Grimveil fans
DisplayIcon|REG_SZ|$installed\grimveil-guide.exe,0
UninstallString|REG_SZ|"$installed\Uninstall.exe"
NoModify|REG_DWORD|0x1
NoRepair|REG_DWORD|0x1
EOF_VALUES
size=$(sed -nE 's/^ +EstimatedSize +REG_DWORD +(0x[0-9a-f]+)$/\1/p' <<<"$entry")
(( size * 1024 >= $(stat -c %s "$exe") )) 2>/dev/null || fail "EstimatedSize ${size:-missing} KB is less than the program"

# --- The uninstaller copies itself to the temporary folder and runs from
# there: wait for every program of the prefix to end.
wine "$folder/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "the uninstaller ended with status $?"
timeout 60 wineserver -w || fail "the uninstaller did not end within 60 s"
[[ ! -e $folder ]] || fail "the program's folder is left: $(ls -A "$folder" | tr '\n' ' ')"
[[ ! -e $shortcut ]] || fail "the shortcut is left"
wine reg query "$key" </dev/null >/dev/null 2>&1 && fail "the entry $key is left"
# Nothing else either, but the user's programs folder, which Windows keeps.
tree | grep -vxF "./users/$(basename "$(dirname "$(dirname "$local_data")")")/AppData/Local/Programs" >"$work/after" || true
diff "$work/before" "$work/after" >&2 || fail "the uninstaller left files behind (above)"
[[ $status == 0 ]] && echo "zip, install and uninstall of $name: all in place, then nothing left"
exit $status

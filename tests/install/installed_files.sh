#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the program, the desktop entry, the
# icon at each size of the hicolor theme and the metainfo, each in its place
# and passing the freedesktop and AppStream validators; the manual page, the
# copyright file and the changelog, as Debian wants them.
#   installed_files.sh <build-dir> <app-id>
set -euo pipefail
build=$1
id=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || fail "cmake --install: $(cat "$prefix.log")"
rm -f "$prefix.log"

[[ -x $prefix/bin/grimveil-guide ]] || fail "no program in bin/"
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[[ -f $desktop ]] || fail "no desktop entry $desktop"
[[ -f $metainfo ]] || fail "no metainfo $metainfo"

# Every size, a PNG of that many pixels square, and no other file under icons/.
sizes=(16 32 48 64 128 256)
for size in "${sizes[@]}"; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [[ -f $icon ]] || fail "no ${size} px icon"
  # The PNG signature, then IHDR's width and height as big-endian words.
  read -r sig w h <<<"$(od -An -tx1 -N24 -v "$icon" | tr -d ' \n' |
    sed -E 's/^(.{16}).{16}(.{8})(.{8})$/\1 \2 \3/')"
  [[ $sig == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
  ((16#$w == size && 16#$h == size)) || fail "$icon is $((16#$w)) x $((16#$h)), not $size x $size"
done
found=$(find "$prefix/share/icons" -type f | wc -l)
((found == ${#sizes[@]})) || fail "$found icon files, expected ${#sizes[@]}: $(find "$prefix/share/icons" -type f)"

# The entry starts the installed program by the name on PATH and names the
# installed icon; the metainfo's launchable is that entry.
grep -qx 'Exec=grimveil-guide' "$desktop" || fail "desktop entry: Exec is $(grep '^Exec=' "$desktop")"
grep -qx "Icon=$id" "$desktop" || fail "desktop entry: Icon is $(grep '^Icon=' "$desktop")"
# Desktops match the launch with its windows by class, and show a busy cursor
# until the program says it has started.
grep -qx 'StartupWMClass=grimveil-guide' "$desktop" || fail "desktop entry: $(grep '^StartupWMClass=' "$desktop" || echo no StartupWMClass)"
grep -qx 'StartupNotify=true' "$desktop" || fail "desktop entry: StartupNotify is $(grep '^StartupNotify=' "$desktop")"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metainfo: no launchable $id.desktop"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[[ -z $out ]] || fail "desktop-file-validate: $out"
out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli validate: $out"
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo: project_license is not MIT"
echo "ok: program, desktop entry, ${#sizes[@]} icons and metainfo installed and valid"

# What the package says of itself, from the CPack configuration.
cpack_value() { sed -nE "s/^set\($1 \"(.*)\"\)$/\1/p" "$build/CPackConfig.cmake"; }
version=$(cpack_value CPACK_PACKAGE_VERSION)
contact=$(cpack_value CPACK_PACKAGE_CONTACT)
[[ -n $version && -n $contact ]] || fail "no version or contact in $build/CPackConfig.cmake"

# Compressed by `gzip -9n`: the header's flags name no file, its time is zero
# and its extra flags say the slowest, best compression.
gzip_9n() {
  local header
  header=$(od -An -tx1 -N9 -v "$1" | tr -d ' \n')
  [[ ${header:0:4} == 1f8b ]] || fail "$1 is not gzip"
  ((16#${header:6:2} == 0)) || fail "$1: gzip flags ${header:6:2} (a file name?): not gzip -n"
  [[ ${header:8:8} == 00000000 ]] || fail "$1: gzip time ${header:8:8}: not gzip -n"
  [[ ${header:16:2} == 02 ]] || fail "$1: gzip extra flags ${header:16:2}: not gzip -9"
  gzip -t "$1" || fail "$1 does not decompress"
}

# The changelog of a native package: this version first, by the maintainer.
changelog=$prefix/share/doc/grimveil-guide/changelog.gz
[[ -f $changelog ]] || fail "no changelog $changelog"
gzip_9n "$changelog"
zcat "$changelog" >"$prefix/changelog"
entry() { dpkg-parsechangelog -l "$prefix/changelog" -S "$1"; }
[[ $(entry Source) == grimveil-guide ]] || fail "changelog: source $(entry Source)"
[[ $(entry Version) == "$version" ]] || fail "changelog: latest entry is $(entry Version), the package is $version"
[[ $(entry Maintainer) == "$contact" ]] || fail "changelog: maintainer $(entry Maintainer), not $contact"
echo "ok: changelog.gz, gzip -9n, latest entry $version by $contact"

# The manual page, in section 1, renders without a warning, names the
# program and says the version.
man_page=$prefix/share/man/man1/grimveil-guide.1.gz
[[ -f $man_page ]] || fail "no manual page $man_page"
gzip_9n "$man_page"
rendered=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$man_page" 2>"$prefix/man.err") || fail "man -l: $(cat "$prefix/man.err")"
[[ ! -s $prefix/man.err ]] || fail "man -l warns: $(cat "$prefix/man.err")"
grep -qx 'NAME' <<<"$rendered" || fail "manual page: no NAME section: $rendered"
grep -qE '^ +grimveil-guide - ' <<<"$rendered" || fail "manual page: NAME does not name grimveil-guide: $rendered"
grep -q "grimveil-guide $version" <<<"$rendered" || fail "manual page: not of version $version"
for section in SYNOPSIS DESCRIPTION ENVIRONMENT 'EXIT STATUS' FILES 'SEE ALSO'; do
  grep -qx "$section" <<<"$rendered" || fail "manual page: no $section section"
done
echo "ok: manual page renders, naming grimveil-guide $version"

# The copyright file in Debian's machine-readable format: the project under
# MIT with the text of LICENSE, and every embedded font (the FONT_ files the
# build found) under OFL-1.1 with the holders its own package names.
copyright=$prefix/share/doc/grimveil-guide/copyright
[[ -f $copyright ]] || fail "no copyright file $copyright"
mapfile -t fonts < <(sed -nE 's/^FONT_[A-Z_]+:FILEPATH=//p' "$build/CMakeCache.txt")
((${#fonts[@]} > 0)) || fail "no FONT_ files in $build/CMakeCache.txt"
python3 - "$copyright" "$(dirname "$0")/../../LICENSE" "${fonts[@]}" <<'PY' || fail "copyright file: see above"
import os, re, subprocess, sys

copyright, license_file, fonts = sys.argv[1], sys.argv[2], sys.argv[3:]
problems = []

def paragraphs(text):
    """DEP-5 paragraphs as {field: value}, continuation lines kept."""
    result = []
    for block in re.split(r"\n\s*\n", text.strip()):
        fields, name = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and name:
                fields[name] += "\n" + line
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        result.append(fields)
    return result

def text_of(value):
    """A license's text: continuation lines without their space, '.' as blank."""
    lines = [l[1:] if l.startswith(" ") else l for l in value.split("\n")[1:]]
    return "\n".join("" if l == "." else l for l in lines).strip()

def flat(text):
    return " ".join(text.split())

with open(copyright, encoding="utf-8") as f:
    paras = paragraphs(f.read())
header, rest = paras[0], paras[1:]
if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    problems.append(f"Format header is {header.get('Format')!r}")
files = {p["Files"]: p for p in rest if "Files" in p}
licenses = {p["License"].split("\n")[0]: text_of(p["License"]) for p in rest if "Files" not in p}

project = files.get("*")
if not project or project.get("License") != "MIT" or not project.get("Copyright"):
    problems.append("no 'Files: *' paragraph with a Copyright and License: MIT")
with open(license_file, encoding="utf-8") as f:
    mit = f.read()
if project and f"Copyright (c) {project.get('Copyright')}\n" not in mit:
    problems.append(f"the project's Copyright {project.get('Copyright')!r} is not LICENSE's")
mit = mit[mit.index("Permission is hereby granted"):]
if flat(licenses.get("MIT", "")) != flat(mit):
    problems.append("the MIT text is not LICENSE's")
if "SIL OPEN FONT LICENSE Version 1.1" not in licenses.get("OFL-1.1", ""):
    problems.append("no OFL-1.1 license paragraph with its text")
for p in files.values():
    name, _, text = p.get("License", "").partition("\n")
    if not text and name not in licenses:
        problems.append(f"Files {p['Files']}: License {name!r} has no text")

for font in fonts:
    base = os.path.basename(font)
    para = files.get(base)
    if not para:
        problems.append(f"no Files paragraph for the embedded {base}")
        continue
    if para.get("License") != "OFL-1.1":
        problems.append(f"{base}: License {para.get('License')!r}, not OFL-1.1")
    package = subprocess.run(["dpkg", "-S", font], capture_output=True, text=True).stdout.split(":")[0]
    if not package:
        problems.append(f"{base}: {font} belongs to no installed package")
        continue
    with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8", errors="replace") as f:
        theirs = flat(f.read())
    holders = [l.strip() for l in para.get("Copyright", "").split("\n") if l.strip()]
    if not holders:
        problems.append(f"{base}: no Copyright")
    for holder in holders:
        if flat(holder) not in theirs:
            problems.append(f"{base}: {holder!r} is not in {package}'s copyright file")

for p in problems:
    print("copyright:", p, file=sys.stderr)
sys.exit(1 if problems else 0)
PY
echo "ok: copyright file: MIT for the project, OFL-1.1 for ${#fonts[@]} embedded fonts"

#!/usr/bin/env bash
# A Windows tool writes under Wine exactly the files committed in the
# checkout: same_files.sh <committed file or folder> <command...>
# The command is given one more argument, the file or folder to write.
set -euo pipefail
committed=$1
shift
work=$(mktemp -d "${TMPDIR:-/tmp}/grimveil-windows.XXXXXX")
trap 'rm -rf "$work"' EXIT
out=$work/$(basename "$committed")
"$@" "$out" >"$work/stdout"
if ! diff -r "$committed" "$out" >"$work/diff"; then
  head -n 20 "$work/diff" >&2
  echo "FAIL: what the Windows build writes differs from $committed" >&2
  exit 1
fi
if [[ -d $committed ]]; then
  echo "ok: $(find "$out" -type f | wc -l) files, the same bytes as $committed"
else
  echo "ok: $(wc -c <"$out") bytes, the same as $committed"
fi

#!/usr/bin/env bash
# scripts/new-sketch.sh without building: where it writes, what it refuses.
# Usage: new_sketch_check.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# A folder two levels deep that does not exist yet is made.
if "$root/scripts/new-sketch.sh" deep "$tmp/a/b" >/dev/null; then
  for f in CMakeLists.txt run.sh src/main.cpp data/README.md; do
    [ -f "$tmp/a/b/deep/$f" ] || fail "missing DIR: $f not written"
  done
  grep -q 'project(deep' "$tmp/a/b/deep/CMakeLists.txt" || fail "the name was not put in"
  [ -z "$(find "$tmp/a/b" -name '.new-sketch.*')" ] || fail "a temporary folder was left"
else
  fail "new-sketch.sh deep $tmp/a/b failed"
fi

# Refusals: expected status | what it must say | arguments
touch "$tmp/file"
cases=(
  "2|cannot make the folder|ok $tmp/file/sub"
  "1|already exists|deep $tmp/a/b"
  "2|not a usable name|9lives $tmp/c"
  "2|taken by CMake|toolkit $tmp/c"
)
for c in "${cases[@]}"; do
  IFS='|' read -r want text args <<<"$c"
  # shellcheck disable=SC2086
  out=$("$root/scripts/new-sketch.sh" $args 2>&1 >/dev/null)
  got=$?
  if [ "$got" != "$want" ] || [[ $out != *"$text"* ]]; then
    fail "new-sketch.sh $args: status $got (want $want), said: $out"
  else
    echo "ok: new-sketch.sh $args -> $got"
  fi
done
[ ! -e "$tmp/c" ] || fail "a refused name still made its folder"
exit $failed

#!/usr/bin/env bash
# Generates the API reference from the public headers with Doxygen.
# Usage: scripts/docs.sh [OUT_DIR]   (default build/docs; the HTML is in OUT_DIR/html)
# Any warning, an undocumented public function among them, fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/docs}
mkdir -p "$out"
out=$(cd "$out" && pwd)
command -v doxygen >/dev/null || { "$root/scripts/deps.sh" test; }
cd "$root"
DOCS_OUT="$out" doxygen docs/Doxyfile
echo "API reference: $out/html/index.html"

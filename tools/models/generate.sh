#!/usr/bin/env bash
# Regenerates every model into a folder (assets/models by default). Needs Blender; exits 77
# (the test's "skipped") when it is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${1:-$here/../../assets/models}"
if ! command -v blender >/dev/null; then
  echo "Blender is not installed; to regenerate the models:" >&2
  echo "  sudo apt-get install -y --no-install-recommends blender python3-numpy" >&2
  exit 77
fi
mkdir -p "$out"
rm -f "$out/manifest.json"
# Families in a fixed order: each adds its entries to the manifest.
for family in tiles bus people street buildings traffic farm; do
  script="$here/$family.py"
  [[ -f "$script" ]] || continue
  log="$(mktemp)"
  if ! blender -b --factory-startup --python-exit-code 1 -P "$script" -- "$out" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    echo "model script $family.py failed" >&2
    exit 1
  fi
  grep -E '^[a-z_]+: [0-9]+ triangles' "$log" || true
  rm -f "$log"
done

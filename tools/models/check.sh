#!/usr/bin/env bash
# Regenerates the models into a scratch folder and compares them with the committed ones:
# models through compare_glb.py (normals within 1e-5), everything else byte for byte.
# Exits 77 (skipped) where Blender is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
committed="$here/../../assets/models"
command -v blender >/dev/null || { echo "Blender not installed: model regeneration not checked"; exit 77; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
bash "$here/generate.sh" "$scratch" >/dev/null
status=0
while IFS= read -r -d '' file; do
  rel="${file#"$scratch"/}"
  if [[ "$file" == *.glb && -e "$committed/$rel" ]]; then
    if ! why="$(python3 "$here/compare_glb.py" "$file" "$committed/$rel")"; then
      echo "differs from the committed copy: assets/models/$rel: $why (run: cmake --build --preset dev --target kb_models)"
      status=1
    fi
  elif ! cmp -s "$file" "$committed/$rel"; then
    echo "differs from the committed copy: assets/models/$rel (run: cmake --build --preset dev --target kb_models)"
    status=1
  fi
done < <(find "$scratch" -type f -print0 | sort -z)
while IFS= read -r -d '' file; do
  rel="${file#"$committed"/}"
  [[ -e "$scratch/$rel" ]] || { echo "not made by the scripts: assets/models/$rel"; status=1; }
done < <(find "$committed" -type f -print0 | sort -z)
exit "$status"

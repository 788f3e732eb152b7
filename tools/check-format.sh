#!/usr/bin/env bash
# check-format.sh: fails, naming the files, when a C++ file of the repository differs from what
# clang-format makes of it with the house .clang-format. `clang-format -i FILE` mends one.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.hpp' '*.c')
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run -Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*\.\(cpp\|h\|hpp\|c\):' "$report" | sort -u | sed 's/:$//; s/^/not formatted: /' >&2
  exit 1
fi
echo "format: ${#files[@]} C++ files follow .clang-format"

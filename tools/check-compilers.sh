#!/usr/bin/env bash
# check-compilers.sh: fails, naming file and line, when the product's code (Project/, base/,
# platform/) uses a form only GCC takes. The real window kit and browser framework are built with
# MSVC, so the programs must build with it as well as with mingw-w64's GCC. A file that names
# _MSC_VER chooses each compiler's own form itself and is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
# Each form, and why MSVC refuses it:
forms=(
  '__PRETTY_FUNCTION__'   # GCC's function signature; MSVC spells it __FUNCSIG__
  '<cpuid\.h>'            # GCC's CPUID header and its five-argument __cpuid; both have <intrin.h>
  '<x86intrin\.h>'        # GCC's intrinsics header; MSVC's is <intrin.h>
  '__attribute__'         # GCC's attributes; MSVC has __declspec or standard [[...]]
  '__builtin_'            # GCC's built-in functions; MSVC has intrinsics of other names
  '\btypeof\('            # GCC's extension; standard C++ has decltype
  '__asm__|\basm\s+volatile'  # GCC's inline assembly syntax
  '#include_next'         # GCC's preprocessor extension
)
pattern=$(printf '%s|' "${forms[@]}")
pattern=${pattern%|}
mapfile -t files < <(git ls-files -- 'Project/*' 'base/*' 'platform/*' | grep -E '\.(cpp|h|hpp|c)$' |
  xargs grep -L '_MSC_VER' --)
if hits=$(grep -nE "$pattern" -- "${files[@]}"); then
  echo "$hits" | sed 's/^/GCC-only form: /' >&2
  exit 1
fi
echo "compilers: ${#files[@]} product files use no GCC-only form"

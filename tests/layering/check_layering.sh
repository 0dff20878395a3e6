#!/usr/bin/env bash
# Fails when a module includes a module it may not: dependencies point one way
# (app -> online, stage, content -> chart, engine; chart and the leaf base/ stand on the standard library
# only; the server takes the chart engine, the packet records and the engine's JSON records, nothing of
# the client). Also refuses another module's detail/ headers.
#   check_layering.sh ROOT      prints every offending line as FILE:LINE: reason, exits 1 if any
set -uo pipefail
root=${1:?usage: check_layering.sh ROOT}
cd "$root" || { echo "check_layering: cannot enter $root" >&2; exit 2; }

# module: the include prefixes it may use besides its own folder.
declare -A allowed=(
  [base]=""
  [chart]="base/"
  [engine]="base/"
  [content]="base/ chart/ engine/"
  [stage]="base/ chart/ engine/"
  [online]="base/ chart/ engine/ content/"
  [server]="base/ chart/ online/protocol/ engine/codec/ engine/core/result.h"
  [app]="base/ chart/ engine/ content/ stage/ online/ server/"
  [tools]="base/ chart/ engine/ content/ stage/ online/ server/ tools/"
)
# Modules whose angle includes must be the standard library's: no path, no extension.
std_only=(base chart)

failures=0
fail() { echo "$1: $2"; failures=$((failures + 1)); }

for module in "${!allowed[@]}"; do
  [[ -d $module ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}; rest=${hit#*:}; line=${rest%%:*}; text=${rest#*:}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$text")
    [[ $target == "$text" ]] && continue
    top=${target%%/*}
    [[ $target == */* ]] || continue          # a header beside the file
    if [[ $top == "$module" ]]; then continue; fi
    if [[ $target == */detail/* ]]; then
      fail "$file:$line" "includes \"$target\", a detail header of another module"
      continue
    fi
    ok=0
    for prefix in ${allowed[$module]}; do
      [[ $target == "$prefix"* ]] && { ok=1; break; }
    done
    ((ok)) || fail "$file:$line" "$module may not include \"$target\""
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$module" --include='*.h' --include='*.cpp' --include='*.hpp')
done

for module in "${std_only[@]}"; do
  [[ -d $module ]] || continue
  while IFS= read -r hit; do
    file=${hit%%:*}; rest=${hit#*:}; line=${rest%%:*}
    fail "$file:$line" "$module uses the standard library only: $(sed -E 's/.*(<[^>]+>).*/\1/' <<<"$rest")"
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]*[/.][^>]*>' "$module" --include='*.h' --include='*.cpp')
done

if ((failures)); then
  echo "check_layering: $failures forbidden include(s)" >&2
  exit 1
fi
echo "check_layering: every include keeps to the layers"

#!/usr/bin/env bash
# Plays every chart of the demo content with the automatic player, single and double, landscape and
# portrait, and prints one table row per play: the evidence that every demo chart clears with nothing
# but perfect1s and an SSS grade. Too long for CTest; run it by hand:
#   tests/e2e/all_demo_charts.sh BUILD [JOBS]
# BUILD is a build folder with app/rhythm and the demo content in tests/content/demo-content (ctest -R
# content.demo_build makes it). Exit status 0 when every play was a perfect clear.
set -uo pipefail
build=${1:?usage: all_demo_charts.sh BUILD [JOBS]}
jobs=${2:-4}
rhythm="$build/app/rhythm"
server="$build/server/rhythm-server"
content="$build/tests/content/demo-content"
[[ -x $rhythm && -x $server ]] || { echo "no $rhythm or $server" >&2; exit 2; }
[[ -d $content ]] || { echo "no $content (ctest -R content.demo_build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The charts are the song bundles' entries: s<level>.bytes (single) and d<level>.bytes (double).
charts=()
for bundle in "$content"/*/Android/Patch/s[0-9][0-9][0-9]_a; do
  song=$(basename "$bundle" _a)
  while read -r entry; do
    case $entry in
      s*.bytes) charts+=("$song single ${entry:1:-6}") ;;
      d*.bytes) charts+=("$song double ${entry:1:-6}") ;;
    esac
  done < <(unzip -Z1 "$bundle")
done

play() {  # song type level orientation
  local id="$1-$2-$3-$4" extra=()
  [[ $4 == portrait ]] && extra=(--portrait)
  mkdir -p "$work/$id"
  # A new guest owns only the free songs: a coupon of the song unlocks a locked one for the play.
  local coupon
  coupon=$("$server" admin --store "sqlite:$work/$id/server.db" coupon create --reward-type 3 --reward-value 1 \
           --reward-sub "$1" 2>> "$work/$id.err")
  "$rhythm" --stage "$1" --type "$2" --level "$3" --auto --null-renderer --virtual-time "${extra[@]}" --coupon "$coupon" \
    --data "$work/$id" --content "$content" > "$work/$id.out" 2> "$work/$id.err"
  echo $? > "$work/$id.code"
}
export -f play
export rhythm server content work

for c in "${charts[@]}"; do
  for o in landscape portrait; do echo "$c $o"; done
done | xargs -P "$jobs" -L 1 bash -c 'play "$0" "$1" "$2" "$3"'

printf '%-6s %-7s %5s %-9s %4s %10s %8s %5s %5s %5s\n' song type level view code counts maxCombo life fc grade
failed=0
for c in "${charts[@]}"; do
  for o in landscape portrait; do
    set -- $c
    id="$1-$2-$3-$o"
    code=$(cat "$work/$id.code")
    row=$(python3 - "$work/$id.out" <<'PY'
import json, sys
try:
    r = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
    grade = (r.get("result") or {}).get("Grade", "-")
    counts = "/".join(str(n) for n in r["counts"])
    ok = r["counts"][1:] == [0] * 5 and r["fullComboType"] == 2 and r["life"] == 1000 and grade == 10
    print(counts, r["maxCombo"], r["life"], r["fullComboType"], grade, "ok" if ok else "bad")
except Exception:
    print("- - - - - bad")
PY
)
    set -- $c $row
    printf '%-6s %-7s %5s %-9s %4s %10s %8s %5s %5s %5s\n' "$1" "$2" "$3" "$o" "$code" "$4" "$5" "$6" "$7" "$8"
    if [[ $code != 0 || $9 != ok ]]; then
      failed=$((failed + 1))
      sed 's/^/    /' "$work/$id.err" | tail -3
    fi
  done
done
echo "${#charts[@]} charts, $(( ${#charts[@]} * 2 )) plays, $failed not a perfect clear"
((failed == 0))

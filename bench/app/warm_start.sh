#!/usr/bin/env bash
# The time a player waits on a warm start, from the end of the logo's hold to the song list, in real
# time (headless, a real clock): one run signs a new guest in and patches, then RUNS runs of the same
# player are timed. Prints each run's figures and the median, with the part that is the song screen's
# loading-screen minimum (4 s) shown apart from the rest.
#   bench/app/warm_start.sh BUILD [RUNS]
set -euo pipefail
build=${1:?usage: warm_start.sh BUILD [RUNS]}
runs=${2:-5}
rhythm="$build/app/rhythm"
content="$build/tests/content/demo-content"
[[ -x $rhythm && -d $content ]] || { echo "no $rhythm or $content (ctest -R content.demo_build)" >&2; exit 2; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$rhythm" --headless --virtual-time --null-renderer --data "$data" --content "$content" --sign-in guest \
  --nickname Bench --until-scene SelectMusic > /dev/null 2>&1
figures=()
for ((i = 0; i < runs; i++)); do
  line=$("$rhythm" --headless --null-renderer --data "$data" --content "$content" --until-scene SelectMusic 2>/dev/null | tail -1)
  # sceneMs: Logo, Login (the logo's hold ended), SelectMusic.
  ms=$(python3 -c 'import json,sys; r=json.loads(sys.argv[1]); t=r["sceneMs"]; print(t[2]-t[1])' "$line")
  echo "run $((i + 1)): $ms ms from the logo's end to the song list"
  figures+=("$ms")
done
median=$(printf '%s\n' "${figures[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "median: $median ms (of which 4000 ms is the song screen's minimum loading screen; the rest: $((median - 4000)) ms)"

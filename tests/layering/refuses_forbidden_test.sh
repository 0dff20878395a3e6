#!/usr/bin/env bash
# The checker itself: a small tree with one forbidden include of each kind must fail with exactly those lines.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
got=$(bash "$here/check_layering.sh" "$here/fixture" 2>/dev/null)
rc=$?
if ((rc != 1)); then echo "expected exit 1, got $rc"; exit 1; fi
if ! diff <(sort <<<"$got") "$here/fixture/expected.txt"; then echo "unexpected report (above)"; exit 1; fi
echo "the checker refuses every forbidden include of the fixture"

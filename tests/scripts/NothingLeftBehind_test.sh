#!/usr/bin/env bash
# Test programs run with a home of their own that nothing else uses (HOME set, no XDG folders
# given, as a user's shell has it): afterwards that home holds nothing at all. The programs given
# are those that open the file dialogs, whose history Qt keeps in ~/.config/QtProject.conf.
# usage: NothingInHome_test.sh <test program>...
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for program in "$@"; do
  home="$work/home-$(basename "$program")"
  mkdir -p "$home"
  env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u GTEST_OUTPUT -u TORQUIN_TEST_HOME HOME="$home" \
    QT_QPA_PLATFORM=offscreen "$program" >"$work/out" 2>&1 \
    || { echo "FAIL: $program failed:"; tail -n 30 "$work/out"; failures=$((failures + 1)); }
  left=$(cd "$home" && find . -mindepth 1 | sort)
  if [ -n "$left" ]; then
    echo "FAIL: $(basename "$program") left in the user's home:"
    echo "$left"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "ok" || exit 1

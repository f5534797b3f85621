#!/usr/bin/env bash
# Test programs run with a home of their own that nothing else uses (HOME set, no XDG folders
# given, as a user's shell has it) and a temporary folder of their own (TMPDIR): afterwards both
# hold nothing at all. The programs given are those that open the file dialogs, whose history Qt
# keeps in ~/.config/QtProject.conf, and those whose cases write files in the temporary folder
# from a child that ends by exit (GoogleTest's death tests). No runtime folder is given either, as
# on CI, as root or over ssh: a program run as a test keeps one of its own in its own home, never
# Qt's "runtime-<user>" in the temporary folder. A program given with its arguments, as ctest runs
# it, has them joined by "|" ("bash|own-home.sh|soak_bench|--seconds|2").
# usage: NothingLeftBehind_test.sh <test program or command>...
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for command in "$@"; do
  IFS='|' read -r -a words <<<"$command"
  program=${words[0]}
  for word in "${words[@]}"; do [ -x "$word" ] && [ ! -d "$word" ] && program=$word; done
  name=$(basename "$program")
  home="$work/home-$name"
  temporary="$work/tmp-$name"
  mkdir -p "$home" "$temporary"
  env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR -u GTEST_OUTPUT \
    -u TORQUIN_TEST_HOME HOME="$home" TMPDIR="$temporary" QT_QPA_PLATFORM=offscreen "${words[@]}" >"$work/out" 2>&1 \
    || { echo "FAIL: $command failed:"; tail -n 30 "$work/out"; failures=$((failures + 1)); }
  for folder in "$home" "$temporary"; do
    left=$(cd "$folder" && find . -mindepth 1 | sort)
    if [ -n "$left" ]; then
      [ "$folder" = "$home" ] && what="the user's home" || what="the temporary folder"
      echo "FAIL: $name left in $what:"
      echo "$left"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] && echo "ok" || exit 1

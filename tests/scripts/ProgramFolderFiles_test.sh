#!/usr/bin/env bash
# The build's placing of the shipped files (cmake/ProgramFolderFiles.cmake, the step of every
# build) into a program folder of its own: the first build places every file; an exit then saves
# its settings into default.prj and a language file is edited in the program folder; the next
# build leaves the saved settings as the exit wrote them and puts the shipped language file back.
set -uo pipefail
script=$(realpath "$1")
resources=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin="$work/My Projects/Motör tools/bin"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
build() { cmake -DSOURCE="$resources" -DDEST="$bin" -P "$script" || fail "the build's copy step failed"; }

build
cmp -s "$resources/default.prj" "$bin/default.prj" || fail "the first build did not place default.prj"
cmp -s "$resources/Language file/Lang_EN.txt" "$bin/Language file/Lang_EN.txt" \
  || fail "the first build did not place the English language file"

# What a close sequence writes: the language and the Com Setup it saved.
printf '[Language]\r\nLangID=4\r\n[Com Setup]\r\nPort=3\r\nMode=1\r\nBaud=19200\r\n' >"$work/saved.prj"
cp "$work/saved.prj" "$bin/default.prj"
echo "an edit" >>"$bin/Language file/Lang_EN.txt"
build
cmp -s "$work/saved.prj" "$bin/default.prj" || fail "the second build changed the settings the exit saved"
cmp -s "$resources/Language file/Lang_EN.txt" "$bin/Language file/Lang_EN.txt" \
  || fail "the second build did not put back the shipped language file"

rm "$bin/default.prj"
build
cmp -s "$resources/default.prj" "$bin/default.prj" || fail "a build did not place a missing default.prj"

[ "$failures" -eq 0 ] && echo "ok" || exit 1

#!/usr/bin/env bash
# Runs a program that has no test main of its own (a benchmark run as a test) as every test
# program runs: in a home of its own with its XDG folders, its temporary folder and its private
# runtime folder (mode 0700) inside, removed at the end. Without a session's runtime folder (CI,
# root, ssh) Qt would otherwise make "runtime-<user>" in the machine's temporary folder, and what
# the program keeps for the user would reach the user's home.
# usage: own-home.sh <program> [<argument>...]
set -u
home=$(mktemp -d "${TMPDIR:-/tmp}/torquin-test-home-XXXXXX") || exit 1
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/tmp" "$home/runtime" || exit 1
chmod 0755 "$home"
chmod 1777 "$home/tmp"
chmod 0700 "$home/runtime"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache XDG_DATA_HOME=$home/.local/share \
  TMPDIR=$home/tmp XDG_RUNTIME_DIR=$home/runtime "$@"

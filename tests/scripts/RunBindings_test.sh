#!/usr/bin/env bash
# scripts/run in a checkout of its own, with every step around it replaced (setup passes, cmake
# only records what it is asked to build, the program and the simulated drive are stand-ins that
# record what they were given): build/bin/ports.map keeps every line of the user's and changes
# only COM1's, and where the drive does not start, the script's binding is taken out before the
# program starts, so COM1 never leads to a link no drive serves. What it builds is the program
# folder's target alone; given a Ninja build folder, that target's commands build no test program.
# usage: RunBindings_test.sh <scripts folder> [<Ninja build folder>]
set -uo pipefail
scripts=$(realpath "${1:?usage: RunBindings_test.sh <scripts folder> [<Ninja build folder>]}")
build=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A stand-in cmake on the path: it records each call and builds nothing.
mkdir -p "$work/path"
cat >"$work/path/cmake" <<'CMAKE'
#!/usr/bin/env bash
printf '%s\n' "$*" >>"$TEST_WORK/cmake.calls"
CMAKE
chmod +x "$work/path/cmake"

checkout() { # folder drive-kind: serves|refuses
  local c=$1
  mkdir -p "$c/scripts" "$c/build/bin"
  cp "$scripts/run" "$scripts/own-checkout" "$c/scripts/"
  printf '#!/usr/bin/env bash\nexit 0\n' >"$c/scripts/setup"
  # The program records the bindings it starts with.
  printf '#!/usr/bin/env bash\ncp "$(dirname "$0")/ports.map" "$TEST_WORK/program-saw" 2>/dev/null || : >"$TEST_WORK/program-saw"\n' \
    >"$c/build/bin/torquin"
  if [ "$2" = serves ]; then
    # Serves until scripts/run ends it; prints its device as the drive does.
    printf '#!/usr/bin/env bash\ntrap '"'"'kill $!; exit 0'"'"' TERM\necho /dev/pts/stand-in\nsleep 600 & wait\n' \
      >"$c/build/bin/torquin-sim"
  else
    printf '#!/usr/bin/env bash\necho "torquin-sim: the link of another running drive" >&2\nexit 1\n' \
      >"$c/build/bin/torquin-sim"
  fi
  chmod +x "$c/scripts/"* "$c/build/bin/torquin" "$c/build/bin/torquin-sim"
}

run() { # checkout
  (cd "$1" && env -u SUDO_USER TEST_WORK="$work" PATH="$work/path:$PATH" HOME="$work/home" \
     XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$work/cache" scripts/run 2>&1)
}
mkdir -p "$work/home" "$work/runtime" "$work/cache"

# Each case: the drive, the ports.map before, what the program must see, what the script says.
nl=$'\n'
while IFS='|' read -r name drive before expected said; do
  c="$work/$name/My Projects/Motör tools/torquin"
  checkout "$c" "$drive"
  link="$c/build/bin/sim-com1"
  before=${before//@LINK@/$link}
  expected=${expected//@LINK@/$link}
  before=${before//;/$nl}
  expected=${expected//;/$nl}
  [ -n "$before" ] && printf '%s\n' "$before" >"$c/build/bin/ports.map"
  rm -f "$work/cmake.calls" "$work/program-saw"
  out=$(run "$c"); code=$?
  [ "$code" -eq 0 ] || fail "$name: scripts/run ended with $code: $out"
  [ -e "$work/program-saw" ] || { fail "$name: the program did not start: $out"; continue; }
  saw=$(cat "$work/program-saw")
  [ "$saw" = "$expected" ] || fail "$name: the program started with ports.map${nl}$saw${nl}not${nl}$expected"
  [ -z "$said" ] || grep -qF "$said" <<<"$out" || fail "$name: scripts/run did not say \"$said\": $out"
  builds=$(grep -- '--build' "$work/cmake.calls")
  [ "$builds" = "--build build --target torquin_program_folder" ] || fail "$name: built: $builds"
done <<'CASES'
first start|serves||1=@LINK@|simulated drive on /dev/pts/stand-in (COM1)
a user's adapter stays|serves|3=/dev/ttyUSB0|1=@LINK@;3=/dev/ttyUSB0|
the script's own line is renewed, the user's kept in their order|serves|# my adapters;3=/dev/ttyUSB0;1=@LINK@;5 = /dev/ttyACM0|1=@LINK@;# my adapters;3=/dev/ttyUSB0;5 = /dev/ttyACM0|
no drive starts: its binding goes, the user's stay|refuses|3=/dev/ttyUSB0;1=@LINK@;4=/dev/ttyS0|3=/dev/ttyUSB0;4=/dev/ttyS0|its line in build/bin/ports.map is taken out
no drive starts and ports.map held only its binding|refuses|1=@LINK@||No simulated drive started: torquin-sim: the link of another running drive
no drive starts: a COM1 of the user's own stays|refuses|1=/dev/ttyUSB0|1=/dev/ttyUSB0|
CASES

# What the program folder's target builds: the program and the drive, never a test program.
if [ -n "$build" ] && [ -f "$build/build.ninja" ] && command -v ninja >/dev/null; then
  commands=$(ninja -C "$build" -t commands torquin_program_folder 2>&1) || fail "ninja could not list the target's commands: $commands"
  for program in bin/torquin bin/torquin-sim; do
    grep -qE -- "-o $program( |\$)" <<<"$commands" || fail "the program folder's target does not build $program"
  done
  tests=$(grep -cE -- "-o (tests/|bin/test_|bench/|bin/[a-z_]+_bench)" <<<"$commands")
  [ "$tests" -eq 0 ] || fail "the program folder's target builds $tests test or benchmark steps"
fi

[ "$failures" -eq 0 ] && echo "ok" || exit 1

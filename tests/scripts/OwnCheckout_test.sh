#!/usr/bin/env bash
# scripts/run and scripts/test in a checkout of their own (the scripts copied, every step after
# the check replaced by one that leaves a mark): as root under sudo, or as root in another user's
# clone, they refuse with the reason and what to run, and leave the clone exactly as it was; as
# the clone's owner they go on. A build folder holding another user's files is named with their
# owner and the way back that keeps the build; links are never followed to judge it, and the
# files the program and scripts/run replace themselves are left out.
# The cases as root need root; as another user, a way to change ids (setpriv).
set -uo pipefail
scripts=$(realpath "${1:?usage: OwnCheckout_test.sh <scripts folder>}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if [ "$(id -u)" -ne 0 ]; then
  echo "the cases build as root in other users' clones, which needs root"
  exit 0
fi

checkout() { # folder owner
  local c=$1
  mkdir -p "$c/scripts"
  cp "$scripts/run" "$scripts/test" "$scripts/own-checkout" "$c/scripts/"
  for step in setup check-includes fuzz skipped-cases; do
    printf '#!/usr/bin/env bash\ntouch "$(dirname "$0")/../went-on"\nexit 1\n' >"$c/scripts/$step"
    chmod +x "$c/scripts/$step"
  done
  chown -R "$2" "$c"
}

listing() { find "$1" -printf '%p %u %m %s\n' | sort; }

for script in run test; do
  # Root under sudo in a user's clone, and root in another user's clone without sudo.
  for how in sudo owner; do
    c="$work/$script-$how/My Projects/Motör tools/torquin"
    checkout "$c" 65534
    before=$(listing "$work/$script-$how")
    if [ "$how" = sudo ]; then
      said=$(cd "$c" && SUDO_USER=nobody SUDO_UID=65534 scripts/$script 2>&1); code=$?
    else
      said=$(cd "$c" && env -u SUDO_USER scripts/$script 2>&1); code=$?
    fi
    [ "$code" -eq 1 ] || fail "$script as root ($how) ended with $code, not 1"
    grep -q "not building as root in $c" <<<"$said" || fail "$script as root ($how) said: $said"
    grep -q "Run it as nobody, without sudo: scripts/$script" <<<"$said" || fail "$script ($how) did not say what to run: $said"
    [ "$(listing "$work/$script-$how")" = "$before" ] || fail "$script as root ($how) changed the clone"
  done

  # Root in root's own clone (CI's fresh clone) goes on.
  c="$work/$script-root/torquin"
  checkout "$c" 0
  (cd "$c" && env -u SUDO_USER scripts/$script >/dev/null 2>&1)
  [ -e "$c/went-on" ] || fail "$script as root in root's own clone did not go on"

  # The owner (nobody) with a build folder holding root's files: named with their owner and the
  # way back that keeps the build (never removing it), and nothing built.
  if command -v setpriv >/dev/null; then
    as_owner() { (cd "$1" && setpriv --reuid=65534 --regid=65534 --clear-groups env -u SUDO_USER scripts/$script 2>&1); }
    refused() { # clone said code what
      [ "$3" -eq 1 ] || fail "$script with $4 ended with $3, not 1"
      grep -q "$1/build/.* belongs to root, not to nobody" <<<"$2" || fail "$script did not name root's entry ($4): $2"
      ! grep -q "rm -rf" <<<"$2" || fail "$script offered to remove the build ($4): $2"
      [ ! -e "$1/went-on" ] || fail "$script went on over $4"
    }

    # One file of root's in a folder of the owner's: removing that file is the way back.
    c="$work/$script-one-file/torquin"
    checkout "$c" 65534
    mkdir -p "$c/build"
    touch "$c/build/CMakeCache.txt"
    chown 65534 "$c/build"
    said=$(as_owner "$c"); code=$?
    refused "$c" "$said" "$code" "one root file"
    grep -q "$c/build/CMakeCache.txt belongs to root" <<<"$said" || fail "$script did not name root's file: $said"
    grep -q "rm -f '$c/build/CMakeCache.txt' && scripts/$script" <<<"$said" || fail "$script did not say how to recover: $said"

    # A program folder of root's: giving the build back is the way.
    c="$work/$script-root-folder/torquin"
    checkout "$c" 65534
    mkdir -p "$c/build/bin" "$c/build/CMakeFiles"
    touch "$c/build/bin/torquin" "$c/build/bin/default.prj" "$c/build/CMakeFiles/unit.o"
    chown -R 65534 "$c/build"
    chown 0 "$c/build/bin" "$c/build/bin/torquin"
    said=$(as_owner "$c"); code=$?
    refused "$c" "$said" "$code" "root's program folder"
    grep -q "(and 1 more entries in build/)" <<<"$said" || fail "$script did not count root's entries: $said"
    grep -q "sudo chown -R nobody: '$c/build' && scripts/$script" <<<"$said" || fail "$script did not say how to recover: $said"

    # What the program and scripts/run replace themselves may be root's (a run under sudo), and
    # the owner's own links may lead nowhere or to a device the owner cannot write: it goes on.
    c="$work/$script-own-links/torquin"
    checkout "$c" 65534
    mkdir -p "$c/build/bin"
    ln -s /dev/pts/999999 "$c/build/bin/sim-com1.old"
    ln -s /dev/mem "$c/build/bin/device"
    chown -R -h 65534 "$c/build"
    for name in default.prj default.cml ports.map sim-com1.lock sim.out sim.err; do touch "$c/build/bin/$name"; done
    ln -s /dev/pts/999998 "$c/build/bin/sim-com1"
    said=$(as_owner "$c")
    [ -e "$c/went-on" ] || fail "$script did not go on over the owner's own links and the files it replaces: $said"
  fi
done

[ "$failures" -eq 0 ] && echo "ok" || exit 1

#!/usr/bin/env bash
# scripts/run and scripts/test in a checkout of their own (the scripts copied, every step after
# the check replaced by one that leaves a mark): as root under sudo, or as root in another user's
# clone, they refuse with the reason and what to run, and leave the clone exactly as it was; as
# the clone's owner they go on. A build folder the user cannot write is named with the way back.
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

  # The owner with a build folder another run left that the owner cannot write.
  if command -v setpriv >/dev/null; then
    c="$work/$script-blocked/torquin"
    checkout "$c" 65534
    mkdir -p "$c/build"
    touch "$c/build/CMakeCache.txt"
    chown 65534 "$c/build"
    said=$(cd "$c" && setpriv --reuid=65534 --regid=65534 --clear-groups env -u SUDO_USER scripts/$script 2>&1); code=$?
    [ "$code" -eq 1 ] || fail "$script with root's build file ended with $code, not 1"
    grep -q "$c/build/CMakeCache.txt cannot be written" <<<"$said" || fail "$script did not name root's build file: $said"
    grep -q "sudo rm -rf '$c/build'" <<<"$said" || fail "$script did not say how to recover: $said"
    [ ! -e "$c/went-on" ] || fail "$script went on over a build folder it cannot write"
  fi
done

[ "$failures" -eq 0 ] && echo "ok" || exit 1

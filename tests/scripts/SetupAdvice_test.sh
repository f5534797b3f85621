#!/usr/bin/env bash
# scripts/setup as a user (not root) with packages missing, before a stand-in sudo early in PATH:
# where sudo refuses the user, setup says how to install as root instead and installs nothing;
# a user outside sudo's groups is not asked for a password first; where sudo lets the user in,
# the install goes through it.
set -uo pipefail
setup=$(realpath "${1:?usage: SetupAdvice_test.sh <scripts/setup>}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

stand_in() { # name body
  printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
mkdir -p "$work/bin"
# A user of uid 1000 in the groups $GROUPS_OF_USER; no package installed, the locale present.
stand_in id 'case "$1" in -u) echo 1000 ;; -un) echo newcomer ;; -nG) echo "$GROUPS_OF_USER" ;; *) exit 1 ;; esac'
stand_in dpkg-query 'exit 1'
stand_in locale 'echo de_DE.utf8'
stand_in apt-get 'echo "apt-get $*" >>"$LOG"'
# sudo as it answers a user it refuses ($SUDO_LETS_IN=no), or one it lets in.
stand_in sudo '
echo "sudo $*" >>"$LOG"
if [ "$SUDO_LETS_IN" = yes ]; then
  [ "$1" = -n ] && shift
  [ "$1" = -v ] && exit 0
  exec "$@"
fi
if [ "$1" = -n ]; then echo "sudo: a password is required" >&2; exit 1; fi
echo "[sudo] password for newcomer: " >&2
echo "newcomer is not in the sudoers file." >&2
exit 1'

run() { # groups lets-in
  : >"$work/log"
  said=$(env PATH="$work/bin:$PATH" LOG="$work/log" GROUPS_OF_USER="$1" SUDO_LETS_IN="$2" bash "$setup" 2>&1 </dev/null)
  code=$?
}
advice="scripts/setup: installing .* needs root, and sudo does not let newcomer use it here: run scripts/setup once as root (su -c scripts/setup), then this command again as yourself."

# Outside sudo's groups: no password asked, the advice, nothing installed.
run "newcomer users" no
[ "$code" -eq 1 ] || fail "refused outside sudo's groups: ended with $code, not 1"
grep -qx "$advice" <<<"$said" || fail "refused outside sudo's groups: said $said"
! grep -q "password for" <<<"$said" || fail "refused outside sudo's groups: asked for a password: $said"
[ "$(cat "$work/log")" = "sudo -n true" ] || fail "refused outside sudo's groups: ran $(cat "$work/log")"

# In the sudo group but refused after the password: sudo's own words, then the advice.
run "newcomer sudo" no
[ "$code" -eq 1 ] || fail "refused in the sudo group: ended with $code, not 1"
grep -qx "$advice" <<<"$said" || fail "refused in the sudo group: said $said"
! grep -q "^apt-get" "$work/log" || fail "refused in the sudo group: installed: $(cat "$work/log")"

# Let in: the packages are installed through sudo.
run "newcomer sudo" yes
[ "$code" -eq 0 ] || fail "let in: ended with $code: $said"
grep -q "^sudo apt-get install" "$work/log" || fail "let in: did not install through sudo: $(cat "$work/log")"
grep -q "^apt-get install .*cmake" "$work/log" || fail "let in: installed nothing: $(cat "$work/log")"

[ "$failures" -eq 0 ] && echo "ok" || exit 1

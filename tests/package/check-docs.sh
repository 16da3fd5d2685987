#!/usr/bin/env bash
# The manual pages and the bash completion against the programs themselves:
# every command, screen, report criterion and option the programs take is
# documented and completed, and every option documented or completed is one
# the programs take.
#   check-docs.sh MERIDANE MERIDANE_CLI PACKAGING_DIR
set -uo pipefail
gui=$1
cli=$2
packaging=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
export MERIDANE_DATA_DIR="$work/data" # nothing below opens it; it stays empty

# The pages as text: roff's escapes for fonts and hyphens taken away.
plain() { sed 's/\\f[BIRP]//g; s/\\-/-/g' "$1"; }
plain "$packaging/man/meridane.1.in" >"$work/gui.man"
plain "$packaging/man/meridane-cli.1.in" >"$work/cli.man"
completion="$packaging/completion/meridane-cli"
# A word present as itself, not as part of a longer name.
has() { grep -qE -- "(^|[^A-Za-z0-9_-])$2([^A-Za-z0-9_-]|\$)" "$1"; }

# The usage names every command and every option of meridane-cli.
"$cli" --help >"$work/usage" 2>&1
commands=$(grep -oE 'meridane-cli( \[--data-dir D\])? [a-z]+' "$work/usage" | awk '{print $NF}' | sort -u)
[ -n "$commands" ] || fail "no commands in the usage of meridane-cli"
for c in $commands; do
  has "$work/cli.man" "$c" || fail "meridane-cli.1 lacks the command $c"
  has "$completion" "$c" || fail "the completion lacks the command $c"
done
for o in $(grep -oE -- '--[a-z][a-z-]*' "$work/usage" | sort -u); do
  has "$work/cli.man" "$o" || fail "meridane-cli.1 lacks $o"
  has "$completion" "$o" || fail "the completion lacks $o"
done

# Screens, from the lists the program gives with an unknown one.
known() { "$cli" "$@" 2>&1 | sed -n 's/.*; known: //p' | head -1 | tr -d ',' ; }
print_screens="$(known print nosuch --pdf "$work/none.pdf") repimm"
report_screens="$(known report nosuch) sendmail"
[ "$(echo "$print_screens" | wc -w)" -gt 10 ] || fail "no print screens: $print_screens"
[ "$(echo "$report_screens" | wc -w)" -gt 5 ] || fail "no report screens: $report_screens"
for s in $print_screens; do
  has "$work/cli.man" "$s" || fail "meridane-cli.1 lacks the print screen $s"
  grep -A3 '^_meridane_cli_screens_print=' "$completion" | has /dev/stdin "$s" ||
    fail "the completion lacks the print screen $s"
done
# Each report screen's criteria, documented and completed for that screen.
for s in $report_screens; do
  has "$work/cli.man" "$s" || fail "meridane-cli.1 lacks the report screen $s"
  grep -A2 '^_meridane_cli_screens_report=' "$completion" | has /dev/stdin "$s" ||
    fail "the completion lacks the report screen $s"
  "$cli" report "$s" --help >"$work/help" 2>&1 || fail "report $s --help: $(cat "$work/help")"
  line=$(grep -iE "^ *frm_${s#Frm_} \| " "$completion" | head -1)
  [ -n "$line" ] || line=$(grep -iE "^ *frm_${s} \| " "$completion" | head -1)
  for o in $(sed -n 's/^  \(--[a-z][a-z0-9-]*\) .*/\1/p' "$work/help"); do
    has "$work/cli.man" "$o" || fail "meridane-cli.1 lacks $o of $s"
    echo "$line" | has /dev/stdin "$o" || fail "the completion of $s lacks $o"
  done
done

# The desktop program's options.
QT_QPA_PLATFORM=offscreen "$gui" --help >"$work/gui-help" 2>&1
for o in $(grep -oE -- '^ +(-[a-z], )?--[a-z][a-z-]*' "$work/gui-help" | grep -oE -- '--[a-z-]+'); do
  has "$work/gui.man" "$o" || fail "meridane.1 lacks $o"
done

# Nothing documented or completed that the programs do not take.
# (--version first: the desktop program shows it and ends, whatever follows.)
for o in $(cat "$work/cli.man" "$completion" | grep -oE -- '--[a-z][a-z0-9-]*[a-z0-9]' | sort -u); do
  said=$("$cli" "$o" 2>&1)
  [[ $said == *"Unknown option"* ]] && fail "meridane-cli does not take $o"
done
for o in $(grep -oE -- '--[a-z][a-z0-9-]*[a-z0-9]' "$work/gui.man" | sort -u); do
  said=$(QT_QPA_PLATFORM=offscreen "$gui" --version "$o" 2>&1)
  [[ $said == *"Unknown option"* ]] && fail "meridane does not take $o"
done

[ $failed -eq 0 ] && echo "manual pages and completion: ok"
exit $failed

#!/usr/bin/env bash
# Runs scripts/check-includes against small trees: a clean tree of every layer using what it may,
# then that tree with one planted include each. A planted include against the layer table must
# fail naming exactly that file and line; an allowed one must pass.
set -uo pipefail
check="${1:-$(dirname "$0")/../../scripts/check-includes}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A file's lines after the opening comment; the include under test always lands on line 3.
plant() { # root path include-line...
  local root=$1 path=$2; shift 2
  mkdir -p "$root/$(dirname "$path")"
  { echo "#pragma once"; echo "// planted"; printf '%s\n' "$@"; } >"$root/$path"
}

clean_tree() { # root
  local r=$1
  plant "$r" platform/Colors.h '#include <QColor>'
  plant "$r" platform/Colors.cpp '#include "platform/Colors.h"'
  plant "$r" components/ui/Uilabel.h '#include "platform/Colors.h"'
  plant "$r" components/ui/Uilabel.cpp '#include "Uilabel.h"' '#include "components/ui/Uilabel.h"'
  plant "$r" components/grid/core/Basegrid.h '#include "platform/Colors.h"'
  plant "$r" components/grid/io/GridFile.h '#include "components/grid/core/Basegrid.h"'
  plant "$r" components/grid/Progrid.h '#include "components/grid/io/GridFile.h"'
  plant "$r" sim/SimFraming.h '#include "sim/SimTables.h"'
  plant "$r" sim/SimTables.h '#include <QByteArray>'
  plant "$r" app/texts/Logo.h '#include "platform/Colors.h"'
  plant "$r" app/link/FrameBuilder.h '#include "platform/Colors.h"'
  plant "$r" app/design/FormDesign.h '#include "app/texts/Logo.h"' '#include "components/ui/Uilabel.h"'
  plant "$r" drive/ModelCatalogue.h '#include "app/texts/Logo.h"'
  plant "$r" app/MainForm.h '#include "app/link/FrameBuilder.h"' '#include "drive/ModelCatalogue.h"'
  plant "$r" parameters/Parameter.h '#include "app/MainForm.h"' '#include "diagnostics/Scope.h"'
  plant "$r" diagnostics/Scope.h '#include "parameters/Parameter.h"' '#include "app/design/FormDesign.h"'
  plant "$r" tests/app/MainForm_test.cpp '#include "app/MainForm.h"' '#include "sim/SimFraming.h"'
}

# planted file | include on line 3 | expected: pass, or fail (naming planted file:3)
cases=(
  'components/ui/X.h|#include "app/MainForm.h"|fail'
  'components/ui/X.h|#include <app/MainForm.h>|fail'
  'components/ui/X.h|#include "../../app/MainForm.h"|fail'
  'components/ui/X.h|#include "components/grid/core/Basegrid.h"|fail'
  'components/ui/X.h|#include "platform/Colors.h"|pass'
  'components/ui/X.h|#include "Uilabel.h"|pass'
  'components/ui/X.h|#include <QWidget>|pass'
  'components/grid/core/X.h|#include "components/grid/io/GridFile.h"|fail'
  'components/grid/io/X.h|#include "components/grid/core/Basegrid.h"|pass'
  'components/grid/print/X.h|#include "components/grid/io/GridFile.h"|fail'
  'platform/X.h|#include "components/ui/Uilabel.h"|fail'
  'platform/X.h|#include "sim/SimTables.h"|fail'
  'sim/X.h|#include "platform/Colors.h"|fail'
  'app/link/X.h|#include "app/texts/Logo.h"|fail'
  'app/link/X.cpp|#include "app/MainForm.h"|fail'
  'app/texts/X.h|#include "app/link/FrameBuilder.h"|fail'
  'app/design/X.h|#include "components/grid/core/Basegrid.h"|pass'
  'app/design/X.h|#include "parameters/Parameter.h"|fail'
  'drive/X.h|#include "app/link/FrameBuilder.h"|fail'
  'drive/X.h|#include "app/texts/Logo.h"|pass'
  'drive/tables/X.cpp|#include "app/MainForm.h"|fail'
  'app/X.cpp|#include "quicksetup/Quicksetup.h"|pass'
  'app/X.cpp|#include "sim/SimFraming.h"|fail'
  'project/X.cpp|#include "tests/support/EventLoop.h"|fail'
  'bench/X.cpp|#include "app/MainForm.h"|pass'
)

report() { echo "FAIL: $*"; failures=$((failures + 1)); }

root="$work/clean"
clean_tree "$root"
if ! out=$("$check" "$root" 2>&1); then
  report "clean tree rejected: $out"
fi

for i in "${!cases[@]}"; do
  IFS='|' read -r file include expect <<<"${cases[$i]}"
  root="$work/case$i"
  clean_tree "$root"
  plant "$root" "$file" "$include"
  out=$("$check" "$root" 2>/dev/null)
  status=$?
  if [[ $expect == pass ]]; then
    [[ $status -eq 0 && -z $out ]] || report "$file with $include should pass, got ($status): $out"
  else
    [[ $status -ne 0 ]] || report "$file with $include should fail, passed"
    [[ $out == "$file:3: "* && $(wc -l <<<"$out") -eq 1 ]] \
      || report "$file with $include should name $file:3 alone, got: $out"
  fi
done

# With no argument the script checks the checkout it sits in; it must at least run there.
"$check" >/dev/null 2>&1
[[ $? -le 1 ]] || report "check-includes crashed on its own checkout"

[[ $failures -eq 0 ]] && echo "check-includes: all cases hold"
exit $((failures > 0))

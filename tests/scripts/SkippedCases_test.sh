#!/usr/bin/env bash
# scripts/skipped-cases over test reports of three programs: it names each skipped case with its
# program and the reason its skip gave (never the location before it, nor the trace of a table's
# row after it), counts them, and names neither a case that ran nor one that failed.
set -uo pipefail
list=${1:?usage: SkippedCases_test.sh <scripts/skipped-cases>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/test_platform_One_test.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="3" failures="1" name="AllTests">
  <testsuite name="One" tests="3" failures="1" skipped="1">
    <testcase name="Ran" status="run" result="completed" classname="One" />
    <testcase name="NeedsRoot" status="run" result="skipped" classname="One">
      <skipped message="../tests/platform/One_test.cpp:12&#x0A;giving a file to another user needs root"><![CDATA[x]]></skipped>
    </testcase>
    <testcase name="Broke" status="run" result="completed" classname="One">
      <failure message="../tests/platform/One_test.cpp:20&#x0A;Expected equality" type=""><![CDATA[x]]></failure>
    </testcase>
  </testsuite>
</testsuites>
XML
cat >"$work/test_app_Two_test.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" name="AllTests">
  <testsuite name="Two" tests="1" skipped="1">
    <testcase name="NoLocale" status="run" result="skipped" classname="Two">
      <skipped message="../tests/app/Two_test.cpp:5&#x0A;the locale de_DE.UTF-8 is not installed"><![CDATA[x]]></skipped>
    </testcase>
  </testsuite>
</testsuites>
XML
# A skip inside a table's row: GoogleTest puts the row's trace, with the full path, after it.
cat >"$work/test_drive_Three_test.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuites tests="1" name="AllTests">
  <testsuite name="Three" tests="1" skipped="1">
    <testcase name="Rows" status="run" result="skipped" classname="Three">
      <skipped message="/home/a/My Projects/torquin/tests/drive/Three_test.cpp:40&#x0A;mounting a small volume needs root&#x0A;Google Test trace:&#x0A;/home/a/My Projects/torquin/tests/drive/Three_test.cpp:31: full volume&#x0A;"><![CDATA[x]]></skipped>
    </testcase>
  </testsuite>
</testsuites>
XML
expected="Skipped cases: 3
  test_app_Two_test: Two.NoLocale: the locale de_DE.UTF-8 is not installed
  test_drive_Three_test: Three.Rows: mounting a small volume needs root
  test_platform_One_test: One.NeedsRoot: giving a file to another user needs root"
said=$("$list" "$work")
if [ "$said" != "$expected" ]; then
  echo "FAIL: said"; echo "$said"; echo "expected"; echo "$expected"
  exit 1
fi
echo ok

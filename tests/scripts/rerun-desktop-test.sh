#!/usr/bin/env bash
# Runs scripts/rerun-desktop.sh on a small project of its own: a desktop test that fails once is
# run again and named, and so is a unit test that passed but whose leak check could not run; a
# unit test that fails once, or a desktop test that hung, fails the run.
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.20)
project(rerun NONE)
enable_testing()
# Each test fails on its first run when its case names it, saying what it says here, and passes
# after.
set(says_unit_once "true")
set(says_desktop_once "true")
set(says_desktop_hung "echo 'desktop_hung did not end within 720 s'")
set(leak_check_crashed "echo '==1==LeakSanitizer has encountered a fatal error.'")
set(says_unit_unchecked "echo '[  PASSED  ] 1 test.'; ${leak_check_crashed}")
set(says_unit_failed_unchecked "echo '[  PASSED  ] 0 tests.'; echo '[  FAILED  ] 1 test'; ${leak_check_crashed}")
# Names of parameterized tests hold spaces.
set(named_unit_unchecked "unit_unchecked  # GetParam() = 1")
foreach(name unit_once desktop_once desktop_hung unit_unchecked unit_failed_unchecked)
  if(NOT DEFINED named_${name})
    set(named_${name} ${name})
  endif()
  add_test(NAME "${named_${name}}" COMMAND sh -c
    "case \"$(cat ${CMAKE_BINARY_DIR}/case)\" in *${name}*) ;; *) exit 0;; esac; \
     [ -e ${CMAKE_BINARY_DIR}/${name}.ran ] && exit 0; touch ${CMAKE_BINARY_DIR}/${name}.ran; \
     ${says_${name}}; exit 1")
endforeach()
set_tests_properties(desktop_once desktop_hung PROPERTIES LABELS desktop)
CMAKE
cmake -S "$work" -B "$work/build" >/dev/null

fails=0
expect() {
  local wanted=$1 case=$2 named=$3
  echo "$case" >"$work/build/case"
  rm -f "$work/build/"*.ran
  local log="$work/build/run.log" output rc=0
  ctest --test-dir "$work/build" --output-on-failure >"$log" 2>&1 || true
  output=$(bash "$script" "$work/build" "$log" --output-on-failure 2>&1) || rc=$?
  if [ "$rc" != "$wanted" ] || ! echo "$output" | tail -n 3 | grep -q "$named"; then
    printf 'case %s: rc %s (wanted %s), last lines lack "%s":\n%s\n' "$case" "$rc" "$wanted" "$named" "$output"
    fails=1
  fi
}

expect 0 desktop_once "  desktop_once"
expect 1 "unit_once desktop_once" "unit_once"
expect 1 desktop_hung "desktop_hung"
expect 0 unit_unchecked "  unit_unchecked"
expect 1 unit_failed_unchecked "unit_failed_unchecked"
exit $fails

#!/usr/bin/env bash
# After a test run that failed: rerun-desktop.sh BUILD_DIR RUN_LOG [CTEST ARGUMENTS...]
# A desktop test meets a window manager and an X server on a loaded machine, where a timing can
# slip once; it gets a second run. So does a test whose checks all passed but whose leak check
# at exit could not run, as the sanitizer's own tracer crashed: the second run checks its leaks.
# Any other test that failed, and a desktop test that hung, fails the run at once: a retry would
# hide a fault that shows half the time, and would let a hang take twice its time limit. The
# tests that passed only on their second run are named last.
set -euo pipefail
build_dir=$1
run_log=$2
shift 2

names_of_failed() {
  sed 's/^[0-9]*://' "$build_dir/Testing/Temporary/LastTestsFailed.log"
}

names_of_desktop_tests() {
  ctest --test-dir "$build_dir" -N -L desktop | sed -n 's/^ *Test *#[0-9]*: //p'
}

# A test's block in the run's output starts at its result line, where the name, which may hold
# spaces, ends at the dots before the result. A hang shows as CTest's timeout or as the tests' own
# deadline ending the test.
names_of_hung() {
  awk '
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ \.\.+.*/, "", name)
      if ($0 ~ /\*\*\*Timeout/) print name
      next
    }
    /did not end within/ { print name }
  ' "$run_log" | sort -u
}

# The leak check at exit stops every thread through a tracer of its own; where that tracer
# crashed, the sanitizer says it met a fatal error of its own, not that it found a leak.
names_of_unchecked_for_leaks() {
  awk '
    function report() { if (name != "" && passed && !failed && crashed) print name }
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      report()
      name = $0; sub(/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /, "", name); sub(/ \.\.+.*/, "", name)
      passed = 0; failed = 0; crashed = 0
      next
    }
    /^\[  PASSED  \] [1-9]/ { passed = 1 }
    /^\[  FAILED  \]/ { failed = 1 }
    /LeakSanitizer has encountered a fatal error/ { crashed = 1 }
    END { report() }
  ' "$run_log" | sort -u
}

as_regex() {
  printf '^('
  sed 's/[][\\.*^$+?(){}|]/\\&/g' | paste -sd '|' | tr -d '\n'
  printf ')$'
}

failed=$(names_of_failed | sort -u)
if [ -z "$failed" ]; then
  echo "The test run failed before any test did."
  exit 1
fi
desktop=$(names_of_desktop_tests | sort -u)
hung=$(names_of_hung)
retried=$(printf '%s\n%s\n' "$desktop" "$(names_of_unchecked_for_leaks)" | sed '/^$/d' | sort -u)
not_retried=$(comm -23 <(echo "$failed") <(echo "$retried") | sed '/^$/d')
hung_desktop=$(comm -12 <(echo "$failed") <(echo "$hung") | sed '/^$/d')

if [ -n "$not_retried" ] || [ -n "$hung_desktop" ]; then
  [ -n "$not_retried" ] && printf 'Failed, not retried (neither a desktop test nor a passed test whose leak check could not run):\n%s\n' "$not_retried"
  [ -n "$hung_desktop" ] && printf 'Hung, not retried:\n%s\n' "$hung_desktop"
  exit 1
fi

echo "Running again the tests that failed once:"
echo "$failed"
ctest --test-dir "$build_dir" "$@" -R "$(echo "$failed" | as_regex)"
echo "Passed only on their second run:"
echo "$failed" | sed 's/^/  /'

#!/usr/bin/env bash
# What the demo, build and test scripts ask CMake to build, with CMake and the
# package query replaced by stand-ins that record their calls (the packages
# count as installed, and every build fails at once, which ends the script): the
# demo and ./scripts/build build only the deliverables' target, after the demo's
# one line about the first build; --all and the test command build everything;
# VYR_JOBS sets the jobs, and a VYR_JOBS that is not a number stops a script
# before it configures anything. CTest runs it (scripts_build_targets).
set -uo pipefail
scripts="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
cat >"$work/bin/cmake" <<STUB
#!/bin/sh
echo "cmake \$*" >> "$work/calls"
case " \$* " in *" --build "*) exit 1 ;; esac
exit 0
STUB
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
for program in ctest sudo apt-get Xvfb xprop; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\nexit 97\n' "$program" "$work" >"$work/bin/$program"
done
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"
export VYR_BUILD_DIR="$work/out/build" VYR_TSAN_BUILD_DIR="$work/out/build-tsan" \
  VYR_FUZZ_BUILD_DIR="$work/out/build-fuzz" VYR_DEMO_SNAPSHOT="$work/out/demo.png"
unset DISPLAY

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# build_call NAME ARG...: runs scripts/NAME with VYR_JOBS=3 and leaves the
# arguments of its first `cmake --build` in $call and its output in $work/stdout.
build_call() {
  local name="$1"
  shift
  rm -f "$work/calls"
  (cd "$work" && VYR_JOBS=3 "$scripts/$name" "$@") >"$work/stdout" 2>"$work/stderr" </dev/null
  call="$(grep -m1 -- ' --build ' "$work/calls" 2>/dev/null || true)"
  if [ -z "$call" ]; then fail "$name $*: no cmake --build: $(cat "$work/calls" 2>/dev/null)"; fi
  if [[ " $call " != *" -j3 "* ]]; then fail "$name $*: VYR_JOBS=3 was not the jobs: $call"; fi
}

build_call demo
if [ "$call" != "cmake --build $VYR_BUILD_DIR -j3 --target vyr_deliverables" ]; then fail "demo built: $call"; fi
first="$(head -n 1 "$work/stdout")"
if [[ "$first" != "demo: "*"the first build takes a few minutes"* ]]; then
  fail "the demo's first line is '$first'"
fi
if [ "$(grep -c . "$work/stdout")" -ne 1 ]; then fail "the demo said more than one line before its build"; fi

build_call build
if [ "$call" != "cmake --build $VYR_BUILD_DIR -j3 --target vyr_deliverables" ]; then fail "build built: $call"; fi
build_call build -DCMAKE_BUILD_TYPE=Debug
if ! grep -q -- "-DCMAKE_BUILD_TYPE=Release -DCMAKE_BUILD_TYPE=Debug" "$work/calls"; then
  fail "build did not pass a cache entry on after its own: $(head -n 1 "$work/calls")"
fi

build_call build --all
if [ "$call" != "cmake --build $VYR_BUILD_DIR -j3" ]; then fail "build --all built: $call"; fi
build_call test
if [ "$call" != "cmake --build $VYR_BUILD_DIR -j3" ]; then fail "test built: $call"; fi

# The longest fuzzing time that libFuzzer keeps as it is, leading zeros or not.
build_call fuzz 2147483647
build_call fuzz 0002147483647

for name in build demo test test-tsan fuzz bench; do
  rm -f "$work/calls"
  (cd "$work" && VYR_JOBS=many "$scripts/$name") >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
  if [ "$status" -ne 2 ]; then fail "$name with VYR_JOBS=many: status $status, not 2"; fi
  if grep -q '^cmake' "$work/calls" 2>/dev/null; then fail "$name with VYR_JOBS=many ran cmake"; fi
done

if [ -e "$work/out" ]; then fail "something was written: $(find "$work/out" | head -n 5)"; fi
if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "the demo and build build the deliverables only, --all and the test command everything"

#!/usr/bin/env bash
# Runs every script of scripts/ with --help, -h and arguments it does not take,
# where every program a script could start to install, configure, build or test
# is a stand-in that records its call. Each script must answer at once: its
# usage on standard output with status 0 for help, one line on standard error
# with status 2 for an argument it does not take, and start nothing. CTest runs
# it (scripts_answer_options); it builds nothing and leaves nothing behind.
set -uo pipefail
scripts="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
for program in cmake ctest make ninja sudo apt-get dpkg-query Xvfb xprop clang-14 clang++-14 cc c++ gcc g++; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/started"\nexit 97\n' "$program" "$work" > "$work/bin/$program"
  chmod +x "$work/bin/$program"
done
export PATH="$work/bin:$PATH"
# Where the scripts would build or write: none of these may appear.
export VYR_BUILD_DIR="$work/out/build" VYR_BENCH_DIR="$work/out/build-bench" \
  VYR_FUZZ_BUILD_DIR="$work/out/build-fuzz" VYR_TSAN_BUILD_DIR="$work/out/build-tsan" \
  VYR_FINGERPRINT_DIR="$work/out/build-fingerprint" VYR_DEMO_SNAPSHOT="$work/out/demo.png"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run NAME ARG...: runs scripts/NAME, leaving its status in $status and its
# output in $work/stdout and $work/stderr.
run() {
  local name="$1"
  shift
  (cd "$work" && "$scripts/$name" "$@") >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
}

expect_usage() {
  local name="$1"
  shift
  run "$name" "$@"
  local first
  first="$(head -n 1 "$work/stdout")"
  if [ "$status" -ne 0 ]; then fail "$name $*: status $status, not 0"; fi
  if [[ "$first" != "usage: ./scripts/$name"* ]]; then fail "$name $*: the usage starts '$first'"; fi
  if [ "$(wc -l <"$work/stdout")" -lt 2 ]; then fail "$name $*: the usage says nothing about the script"; fi
  if [ -s "$work/stderr" ]; then fail "$name $*: wrote to standard error: $(head -n 3 "$work/stderr")"; fi
}

expect_refusal() {
  local name="$1"
  shift
  run "$name" "$@"
  if [ "$status" -ne 2 ]; then fail "$name $*: status $status, not 2"; fi
  if [ -s "$work/stdout" ]; then fail "$name $*: wrote to standard output: $(head -n 3 "$work/stdout")"; fi
  if [ "$(wc -l <"$work/stderr")" -ne 1 ]; then
    fail "$name $*: $(wc -l <"$work/stderr") lines on standard error, not one: $(head -n 3 "$work/stderr")"
  elif [[ "$(cat "$work/stderr")" != "$name: "* && "$(cat "$work/stderr")" != "usage: "* ]]; then
    fail "$name $*: the line does not name the script: $(cat "$work/stderr")"
  fi
}

names=()
while IFS= read -r -d '' path; do names+=("$(basename "$path")"); done \
  < <(find "$scripts" -maxdepth 1 -type f -perm -u+x -print0 | sort -z)
for wanted in artwork bench build demo fingerprint fuzz setup sine-readings test test-tsan; do
  if [[ " ${names[*]} " != *" $wanted "* ]]; then fail "scripts/$wanted was not found"; fi
done

for name in "${names[@]}"; do
  expect_usage "$name" --help
  cp "$work/stdout" "$work/long-help"
  expect_usage "$name" -h
  if ! cmp -s "$work/long-help" "$work/stdout"; then fail "$name: -h and --help print different texts"; fi
  expect_refusal "$name" --no-such-option
  expect_refusal "$name" -Z
done

# Help wins over the arguments around it, those a script passes on included.
expect_usage build --all --help
expect_usage demo --rate 48000 -h
expect_usage bench kit --benchmark_repetitions=5 --help
expect_usage fuzz --replay -h
expect_usage artwork somewhere --help
expect_usage fingerprint -h somewhere

# What each script refuses besides unknown options; those that pass arguments on
# refuse what the program they pass them to would not take.
refusals=(
  "artwork" "artwork one two" "artwork -x" "fingerprint" "fingerprint -o out"
  "bench --benchmark" "bench kit extra" "bench extra" "bench --benchmark_filter=x kit"
  "build -DNOVALUE" "build --all extra" "build -D" "build --target vyrhost"
  "demo --input song.wav" "demo --rate" "demo --set" "demo 48000" "demo --demo"
  "fuzz 30 -fork=2" "fuzz some_target --replay" "fuzz -max_total_time=5" "fuzz 0" "fuzz 000"
  "fuzz 2147483648" "fuzz 4294967296" "fuzz 4294967297" "fuzz 18446744073709551616" "fuzz 99999999999999999999"
  "setup extra" "sine-readings 1000" "sine-readings 99999999999999999999" "sine-readings 48000 extra" "sine-readings -r"
  "test extra" "test -j4" "test-tsan extra"
)
for case in "${refusals[@]}"; do
  read -r -a words <<<"$case"
  expect_refusal "${words[@]}"
done

if [ -e "$work/started" ]; then
  fail "programs were started: $(head -n 5 "$work/started")"
fi
if [ -e "$work/out" ]; then
  fail "something was written: $(find "$work/out" | head -n 5)"
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "every script of scripts/ (${names[*]}) answers --help and -h and refuses what it does not take"

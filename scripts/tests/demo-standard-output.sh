#!/usr/bin/env bash
# The demo with --snapshot -: the picture goes to standard output, so nothing
# else may go there, neither the script's own lines nor the build's. CMake, the
# package query, the X server and vyrhost are stand-ins (vyrhost's prints a
# "picture" and records its arguments), with a display and without one. CTest
# runs it (scripts_demo_standard_output); it builds nothing and leaves nothing
# behind.
set -uo pipefail
scripts="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
printf '#!/bin/sh\necho "cmake $*"\nexit 0\n' >"$work/bin/cmake"
printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
# An X server that reports its display at once and waits to be stopped.
printf '#!/bin/sh\necho 97 >&3\nexec sleep 60\n' >"$work/bin/Xvfb"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xprop"
for program in ctest sudo apt-get; do
  printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\nexit 97\n' "$program" "$work" >"$work/bin/$program"
done
export VYR_BUILD_DIR="$work/build"
mkdir -p "$VYR_BUILD_DIR/host"
cat >"$VYR_BUILD_DIR/host/vyrhost" <<STUB
#!/bin/sh
echo "\$*" > "$work/vyrhost-arguments"
printf 'PICTURE'
STUB
chmod +x "$work/bin/"* "$VYR_BUILD_DIR/host/vyrhost"
export PATH="$work/bin:$PATH"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for display in ":stand-in" ""; do
  rm -f "$work/vyrhost-arguments"
  (cd "$work" && DISPLAY="$display" "$scripts/demo" --snapshot - --after 0.5) >"$work/stdout" 2>"$work/stderr" </dev/null
  status=$?
  what="the demo with DISPLAY='$display'"
  if [ "$status" -ne 0 ]; then fail "$what: status $status: $(head -n 3 "$work/stderr")"; fi
  if [ "$(cat "$work/stdout")" != "PICTURE" ]; then
    fail "$what: standard output holds more than the picture: $(head -c 300 "$work/stdout")"
  fi
  if ! grep -q -- "--snapshot - --after 0.5" "$work/vyrhost-arguments" 2>/dev/null; then
    fail "$what: vyrhost did not get the snapshot options: $(cat "$work/vyrhost-arguments" 2>/dev/null)"
  fi
  if ! grep -q "^demo: building" "$work/stderr"; then fail "$what: its line before the build was not on standard error"; fi
done

if [ -e "$work/calls" ]; then fail "programs were started: $(head -n 5 "$work/calls")"; fi
if [ "$failures" -ne 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "with the snapshot on standard output, the demo writes nothing else there"

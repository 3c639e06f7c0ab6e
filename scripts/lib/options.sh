# What every script in scripts/ does with its command line before it runs
# anything: --help and -h print its usage, which is the script's own opening
# comment, and an option it does not know gets one line and exit status 2. A
# script sources this file, then hands each argument it does not take itself to
# vyr_unknown_option.

# The script's name as the user called it, for its messages.
vyr_script_name() { basename "$0"; }

# The comment block under the #! line, without its "# ".
vyr_usage() {
  awk 'NR == 1 { next } /^#/ { sub(/^# ?/, ""); print; next } { exit }' "$0"
}

# Prints the usage and ends the script when any argument before a "--" asks for
# help, so that help wins over every other argument.
vyr_answer_help() {
  local arg
  for arg in "$@"; do
    case "$arg" in
      --) return 0 ;;
      -h|--help) vyr_usage; exit 0 ;;
    esac
  done
}

vyr_unknown_option() {
  local name
  name="$(vyr_script_name)"
  case "$1" in
    -*) echo "$name: unknown option $1 (see $0 --help)" >&2 ;;
    *) echo "$name: unexpected argument $1 (see $0 --help)" >&2 ;;
  esac
  exit 2
}

# The number of build jobs: $VYR_JOBS, or one per processor.
vyr_jobs() {
  local jobs="${VYR_JOBS:-$(nproc)}"
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "$(vyr_script_name): VYR_JOBS must be a positive whole number, not '$jobs'" >&2
    exit 2
  fi
  echo "$jobs"
}

#!/usr/bin/env bash
# Installs the Debian packages that building and testing ZEPA need, when any is
# missing: with apt-get as root, through sudo otherwise, or, when neither is
# possible, by printing the exact command to run. With --fuzz it also installs
# clang and its libFuzzer runtime, for fuzz/run-fuzzers.sh.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  libsdl2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool libx11-dev
)
if [[ "${1:-}" == "--fuzz" ]]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  bash -c "$command"
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  sudo bash -c "$command"
else
  echo "install-deps: cannot install as $(id -un); please run:" >&2
  echo "  sudo bash -c '$command'" >&2
  exit 1
fi

#!/bin/sh
# Installs the Debian packages the build needs when they are missing.
# As root it installs them with apt-get; otherwise it prints the exact
# command to run and stops.
set -e
PACKAGES="cmake ninja-build g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
libsqlite3-dev libcurl4-openssl-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev libglm-dev fonts-dejavu-core \
clang libclang-rt-14-dev"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = "0" ]; then
  echo "installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq $missing
else
  echo "missing packages:$missing"
  echo "run: sudo apt-get install -y$missing"
  exit 1
fi

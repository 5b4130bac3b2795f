#!/bin/bash
# Installs what the build and the tests need on Debian 12 (run as root, or with sudo).
# Does nothing when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ clang libclang-rt-14-dev googletest
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix
  wine64 wine
  xvfb xauth fonts-nanum-coding iproute2 util-linux locales libasound2
  gcab osslsigncode openssl
  mingw-w64-tools libz-mingw-w64-dev libwine-dev zip
  libbenchmark-dev libsdl2-dev libpixman-1-dev
  python3 libjpeg-turbo-progs libjpeg62-turbo-dev
  libfreetype-dev imagemagick xdotool
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -q
  # Only the 64-bit Wine: no i386 architecture is added, these machines run no 32-bit code.
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine's ANSI code page follows the locale: ko_KR.UTF-8 gives code page 949.
if ! locale -a 2>/dev/null | grep -qi '^ko_KR\.utf-\?8$'; then
  echo "setup: generating the ko_KR.UTF-8 locale"
  as_root sed -i 's/^# *ko_KR.UTF-8 UTF-8/ko_KR.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ko_KR.UTF-8 UTF-8' /etc/locale.gen || echo 'ko_KR.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
fi

# minizip's unzip reader for both MinGW architectures, built from Debian's zlib sources.
as_root "$(dirname "$0")/minizip.sh"

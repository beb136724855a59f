#!/usr/bin/env bash
# Installs every Debian package Tumbletap needs to build, test and play.
# Idempotent: packages already present are left alone, and apt is only asked when something is missing.
set -euo pipefail

packages=(
    build-essential g++ cmake ninja-build pkg-config git ca-certificates
    clang-format clang libclang-rt-14-dev
    nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev
    libcurl4-openssl-dev
    fonts-comfortaa fonts-dejavu-core
    xvfb xauth python3
    valgrind
)

source "$(dirname "$0")/apt-packages.sh"
install_missing "${packages[@]}"

# Installs, once, the Debian packages the build and the tests need. Sourced by ./run and ./test.
gh_packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-dejavu-core librsvg2-bin clang-format clang-tidy emscripten nodejs
  lame pngquant optipng python3-fonttools python3-brotli python3-numpy python3-pil xvfb)
# The web site is checked in headless Chromium.
gh_packages+=(chromium)
gh_missing=()
for p in "${gh_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || gh_missing+=("$p")
done
if ((${#gh_missing[@]})); then
  echo "installing: ${gh_missing[*]}"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${gh_missing[@]}"
fi

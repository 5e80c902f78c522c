#!/usr/bin/env bash
# Builds the libraries the browser build links that Debian ships no WebAssembly build of (SDL2,
# SDL2_mixer, Bullet, Recast/Detour, SQLite) from Debian's source packages with Emscripten, once,
# into a folder of the user's cache; prints that folder's install prefix. The folder is named after
# this script and the compiler, so that a change to either builds them again.
#   tools/web_libs.sh            (called by tools/web.sh; needs emscripten, dpkg-dev, tcl)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=4  # other builds share the machine

cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/shopkeep/web-libs"
key=$( (cat tools/web_libs.sh; emcc --version | head -1) | sha256sum | cut -c1-16)
work="$cache_root/$key"
prefix="$work/prefix"
if [ -f "$work/done" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$work"
mkdir -p "$work/src" "$work/build" "$prefix"
log="$work/build.log"
echo "web libraries: building into $work (log: $log)" >&2

# [SECTION] sources, through apt with a list of our own: the system's Debian suites as deb-src,
# then unstable for a package whose files the mirror lacks for the system's suite (seen: Recast's
# bookworm files). Nothing of the system's apt set-up changes, and no root is needed.
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.d"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
mirror=""
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  grep -q "^Suites:.*\b$codename\b" "$f" || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.d/$(basename "$f")"
  [ -n "$mirror" ] || mirror=$(sed -nE 's/^URIs: *([^ ]+).*/\1/p' "$f" | head -1)
done
if [ -f /etc/apt/sources.list ]; then
  grep -E "^deb +[^ ]+ +$codename" /etc/apt/sources.list | sed 's/^deb /deb-src /' \
    > "$apt_dir/sources.d/system.list" || true
  [ -n "$mirror" ] || mirror=$(awk '/^deb-src/ {print $2; exit}' "$apt_dir/sources.d/system.list")
fi
[ -n "$mirror" ] || { echo "web libraries: no Debian source for '$codename' in /etc/apt" >&2; exit 1; }
cat > "$apt_dir/sources.d/unstable.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: unstable
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_options[@]}" update >> "$log" 2>&1

# The upstream tarball of PACKAGE from the system's suite, else unstable; apt checks its hash
# against the suite's index. Debian's own patches (build and packaging changes) are not needed.
fetch() {
  local package=$1 suite
  for suite in "$codename" unstable; do
    (cd "$work/src" && apt-get "${apt_options[@]}" source --download-only "$package/$suite") \
      >> "$log" 2>&1 || true
    local tarball
    tarball=$(ls "$work/src/${package}_"*.orig.tar.* 2>/dev/null | grep -v -- '-www\.' | head -1 || true)
    if [ -n "$tarball" ]; then
      mkdir -p "$work/src/$package"
      tar xf "$tarball" -C "$work/src/$package" --strip-components=1
      echo "web libraries: $(basename "$tarball") from $suite" >&2
      return 0
    fi
  done
  echo "web libraries: no source of '$package' could be had (see $log)" >&2
  exit 1
}
for package in libsdl2 libsdl2-mixer bullet recastnavigation sqlite3; do
  fetch "$package"
done

# [SECTION] builds: static, release, no threads (a page without cross-origin isolation has none)
cmake_build() {
  local name=$1
  shift
  emcmake cmake -S "$work/src/$name" -B "$work/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >> "$log" 2>&1
  cmake --build "$work/build/$name" -j "$jobs" >> "$log" 2>&1
  cmake --install "$work/build/$name" >> "$log" 2>&1
  echo "web libraries: $name built" >&2
}

cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# OGG through the stb_vorbis decoder SDL_mixer carries in its own tree: the story's music is OGG.
cmake_build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_build bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
  -DBUILD_BULLET3=OFF -DUSE_GLUT=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
cmake_build recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
  -DRECASTNAVIGATION_EXAMPLES=OFF

# SQLite's tree makes its one-file amalgamation with a host build of its tools (tclsh).
sqlite="$work/build/sqlite3"
mkdir -p "$sqlite"
(cd "$sqlite" && "$work/src/sqlite3/configure" --disable-tcl > /dev/null && make sqlite3.c) \
  >> "$log" 2>&1
# One thread, no extensions loaded; the store's own code asks for nothing else.
emcc -O2 -c "$sqlite/sqlite3.c" -o "$sqlite/sqlite3.o" -DSQLITE_THREADSAFE=0 \
  -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 >> "$log" 2>&1
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsqlite3.a" "$sqlite/sqlite3.o"
cp "$sqlite/sqlite3.h" "$work/src/sqlite3/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null ||
  cp "$sqlite/sqlite3.h" "$prefix/include/"
echo "web libraries: sqlite3 built" >&2

touch "$work/done"
echo "$prefix"

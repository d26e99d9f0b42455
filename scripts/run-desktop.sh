#!/usr/bin/env bash
# Builds what it starts (the staff program, the database creation tool and the upgrade
# program) and starts the staff program. When no database is found where the program looks
# for one, a demo database is created beside the program first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"

build="$root/build"
log="$build/run-desktop.log"
mkdir -p "$build"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
echo "Building OrvelDesktop..."
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" &&
       cmake --build "$build" -j"$(nproc)" --target OrvelDesktop orvel-createdb vantrel; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "The build failed; the whole log is in $log" >&2
  exit 1
fi

bin="$build/bin"
name="OrvelDesktop.mdb"
appdata="${ORVEL_COMMON_APPDATA-/var/lib}"
documents="${ORVEL_COMMON_DOCUMENTS-/srv}"
if [ ! -f "$appdata/Orvel/$name" ] && [ ! -f "$bin/$name" ] && [ ! -f "$documents/Tressalvio/Orvel/$name" ]; then
  "$bin/orvel-createdb" --guests 200 "$bin/$name"
  echo "Demo database created: $bin/$name"
fi

exec "$bin/OrvelDesktop" "$@"

#!/usr/bin/env bash
# Builds everything and starts the staff program. When no database is found where the
# program looks for one, a demo database is created beside the program first, with the
# police portal's code tables when they are at hand.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"

bin="$root/build/bin"
name="OrvelDesktop.mdb"
appdata="${ORVEL_COMMON_APPDATA-/var/lib}"
documents="${ORVEL_COMMON_DOCUMENTS-/srv}"
if [ ! -f "$appdata/Orvel/$name" ] && [ ! -f "$bin/$name" ] && [ ! -f "$documents/Tressalvio/Orvel/$name" ]; then
  reference="${ORVEL_REFERENCE_DIR:-$root/../shared/reference}"
  options=(--guests 200)
  [ -f "$reference/comuni.csv" ] && options+=(--reference "$reference")
  "$bin/orvel-createdb" "${options[@]}" "$bin/$name"
  echo "Demo database created: $bin/$name"
fi

exec "$bin/OrvelDesktop" "$@"

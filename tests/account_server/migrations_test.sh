#!/usr/bin/env bash
# Applies supabase/migrations to a throwaway PostgreSQL, on a free loopback port with its own data folder,
# over a stand-in for the hosted auth schema, and checks the row rules of user_preferences.
set -euo pipefail
migrations=${1:?usage: migrations_test.sh <migrations folder>}
here=$(cd "$(dirname "$0")" && pwd)

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "PostgreSQL server programs not found (scripts/setup installs postgresql)" >&2
  exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/rapiko-pg.XXXXXX")
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  # PostgreSQL refuses to run as root: its programs run as the postgres user, in a folder it owns.
  chown postgres: "$work"
  as_server=(runuser -u postgres --)
fi
started=
cleanup() {
  if [ -n "$started" ]; then
    "${as_server[@]}" "$bindir/pg_ctl" -D "$work/data" -m immediate -w -t 30 stop >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

"${as_server[@]}" "$bindir/initdb" -D "$work/data" -U rapiko_admin -A trust -E UTF8 --no-locale >"$work/initdb.log" 2>&1 \
  || { cat "$work/initdb.log" >&2; exit 1; }

port_is_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
for attempt in 1 2 3 4 5; do
  port=$((20000 + RANDOM % 40000))
  port_is_taken "$port" && continue
  if "${as_server[@]}" "$bindir/pg_ctl" -D "$work/data" -l "$work/server.log" -w -t 30 \
    -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$work -c fsync=off" start >/dev/null; then
    started=1
    break
  fi
done
if [ -z "$started" ]; then
  cat "$work/server.log" >&2 || true
  exit 1
fi

export PGCONNECT_TIMEOUT=10
sql() {
  psql -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U rapiko_admin -d postgres "$@"
}
sql -f "$here/hosted_auth_stub.sql"
for migration in "$migrations"/*.sql; do
  sql -f "$migration"
done
sql -o /dev/null -f "$here/row_rules_check.sql"
echo "migrations: row rules hold"

#!/usr/bin/env bash
# Runs build/bench/server_bench against a throw-away PostgreSQL cluster under build/pg-bench listening on
# 127.0.0.1 (the loopback, as a workstation reaches its server), stopped on every exit.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
pgbin="$(pg_config --bindir)"
root="$top/build/pg-bench"
port="${VESK_BENCH_PGPORT:-55433}"
as_pg=()
[ "$(id -u)" = 0 ] && as_pg=(runuser -u postgres --)
stop() { "${as_pg[@]}" "$pgbin/pg_ctl" -D "$root/data" -m fast -w stop >/dev/null 2>&1 || true; }
trap stop EXIT
[ -f "$root/data/postmaster.pid" ] && stop
rm -rf "$root"
mkdir -p "$root"
[ "$(id -u)" = 0 ] && chown postgres "$root"
"${as_pg[@]}" "$pgbin/initdb" -D "$root/data" -A trust -U vesk --locale=C.UTF-8 -E UTF8 >"$root/initdb.log"
"${as_pg[@]}" "$pgbin/pg_ctl" -D "$root/data" -l "$root/server.log" -w -o \
  "-k $root -p $port -c listen_addresses=127.0.0.1 -c shared_buffers=256MB" start >/dev/null
"$pgbin/createdb" -h 127.0.0.1 -p "$port" -U vesk -T template0 vesk_bench
VESK_BENCH_PGHOST=127.0.0.1 VESK_BENCH_PGPORT="$port" VESK_BENCH_PGUSER=vesk VESK_BENCH_PGDATABASE=vesk_bench \
  "$top/build/bench/server_bench" "$@"

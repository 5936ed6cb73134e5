#!/usr/bin/env bash
# Runs build/bench/server_bench against a throw-away PostgreSQL cluster of its own (scripts/cluster.sh: under
# build/pg-bench, or, run as root, under a folder made for the run in /tmp, owned by the `postgres` user the
# server runs as, and removed at exit) listening on 127.0.0.1 (the loopback, as a workstation reaches its
# server) at port 55433 (VESK_BENCH_PGPORT sets another), stopped on every exit.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
port="${VESK_BENCH_PGPORT:-55433}"
# shellcheck source=scripts/cluster.sh
. "$top/scripts/cluster.sh"
cluster_make pg-bench
cluster_start "$port" -c listen_addresses=127.0.0.1 -c shared_buffers=256MB
"$pgbin/createdb" -h 127.0.0.1 -p "$port" -U vesk -T template0 vesk_bench
VESK_BENCH_PGHOST=127.0.0.1 VESK_BENCH_PGPORT="$port" VESK_BENCH_PGUSER=vesk VESK_BENCH_PGDATABASE=vesk_bench \
  "$top/build/bench/server_bench" "$@"

#!/usr/bin/env bash
# Installs what is missing (scripts/packages.txt and scripts/packages-test.txt), builds everything with the
# tests, and runs every test headless: once on SQLite (the default engine), then once more on a throw-away
# PostgreSQL cluster of its own (scripts/cluster.sh: under build/pg, or, run as root, under a folder made for
# the run in /tmp, owned by the `postgres` user the server runs as, and removed at exit, its server log first
# copied to build/pg-server.log when the run failed). The cluster listens on its own socket folder and on
# 127.0.0.1 at port 55432 (VESK_TEST_CLUSTER_PORT sets another), with trust login; never the package's own
# cluster. It is made before the build, so a folder its server cannot use stops the script at once, and
# stopped on every exit. Each data folder of a test gets its own database there, a copy of one made once per
# run with the program's whole schema (tests/pgtemplate); the tests find it through VESK_TEST_PGHOST (the
# socket folder), VESK_TEST_PGTCPHOST (127.0.0.1, for the tests that need a TCP connection), VESK_TEST_PGPORT
# and VESK_TEST_PGUSER. Last, alone, the test that restarts the server under a session. Prints the wall
# seconds of each step ("test.sh: <step>: <n> s", read by scripts/build-figures.sh), and after each run a line
# for each test case that skipped itself, with its reason ("test.sh: skipped on SQLite: ..."), whether the run
# passed or not. Exits non-zero on any failure. VESK_SKIP_PG=1 leaves the server run out.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
# timed STEP COMMAND...: runs the command and prints its wall seconds.
timed() {
  local step="$1" start=$SECONDS status=0
  shift
  "$@" || status=$?
  echo "test.sh: $step: $((SECONDS - start)) s"
  return "$status"
}
# skipped RUN: a line for each test case the last ctest run skipped, with its reason. A case that skips itself
# (GTEST_SKIP: a tool not installed, a check for the other engine) leaves its program passing, so ctest's own
# summary never shows it.
skipped() {
  awk -v run="$1" '
    /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); program = $0; next }
    /: Skipped$/ { getline why; next }
    /^\[  SKIPPED \] .* \([0-9]+ ms\)$/ { print "test.sh: skipped on " run ": " program " " $4 ": " why; why = "" }
  ' "$top/build/Testing/Temporary/LastTest.log"
}
"$top/scripts/install-deps.sh" packages.txt packages-test.txt
port="${VESK_TEST_CLUSTER_PORT:-55432}"
if [ "${VESK_SKIP_PG:-0}" != 1 ]; then
  # shellcheck source=scripts/cluster.sh
  . "$top/scripts/cluster.sh"
  cluster_make pg
fi
# The shared build/ may have been configured by scripts/run.sh, which leaves the tests out.
export VESK_TESTS=ON
timed build "$top/scripts/build.sh"
cd "$top/build"
# Tests' data folders are thrown away, so their files need not reach the disk: eatmydata turns the engines'
# fsync calls into no-ops. On a machine whose disk takes ~0.2 s a sync (CI's) a form test otherwise spends
# seconds in them and the long programs pass their timeout. The program itself always syncs.
nosync=(eatmydata)
# nproc follows the process's CPU affinity, so a run pinned to two cores (scripts/build-figures.sh) runs two.
# Both runs keep their cores busy (two cores: SQLite 96 %, PostgreSQL 94 % with the server's work); a job more
# than cores made both slower there.
# As on the server below, each test data folder's database starts as a copy of one file made once per run
# with the program's whole schema (tests/pgtemplate) instead of building the schema again.
timed "SQLite template" "$top/build/tests/pgtemplate/vesk_sqlitetemplate" "$top/build/sqlite-template.db"
status=0
VESK_TEST_SQLITETEMPLATE="$top/build/sqlite-template.db" QT_QPA_PLATFORM=offscreen \
  timed "SQLite run" "${nosync[@]}" ctest --output-on-failure --parallel "$(nproc)" --timeout 600 || status=$?
skipped SQLite
[ "$status" = 0 ] || exit "$status"

[ "${VESK_SKIP_PG:-0}" = 1 ] && exit 0

# Every test program runs on the server engine too, but for these (and why):
#   test_app_bad_folders  damages, truncates and locks the data folder's SQLite file, which a server has not
not_on_server=(
  test_app_bad_folders
)

# The cluster made above. Copying the template writes its ~20 MB of mostly empty pages to the WAL: compressed, a
# copy takes a fifth less. The run makes hundreds of short-lived databases: autovacuum would visit each of them on
# the same two cores the tests run on, and no test reads the statistics it gathers; WAL only checkpoints when a
# database is copied. Commits stay synchronous: the crash tests kill a server process and expect every confirmed
# write back. The database vesk_recusado is refused by pg_hba.conf, as a server refuses a workstation it does not
# admit (VESK_TEST_PGREFUSED names it to the test of that message); for vesk_senha the server asks a password, which
# the tests never have (VESK_TEST_PGASKSPASSWORD names it to the test of what a workstation without one is told).
"${as_pg[@]}" sed -i '1i local vesk_recusado all reject\nhost vesk_recusado all 127.0.0.1/32 reject\nlocal vesk_senha all scram-sha-256\nhost vesk_senha all 127.0.0.1/32 scram-sha-256' \
  "$pgroot/data/pg_hba.conf"
cluster_start "$port" -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off -c max_connections=300 \
  -c wal_compression=lz4 -c autovacuum=off -c max_wal_size=4GB

export VESK_TEST_PGHOST="$pgroot" VESK_TEST_PGTCPHOST=127.0.0.1 VESK_TEST_PGPORT="$port" VESK_TEST_PGUSER=vesk
export VESK_TEST_PGREFUSED=vesk_recusado VESK_TEST_PGASKSPASSWORD=vesk_senha
# The program's schema is made once, as a first start makes it on an empty folder; each test folder's database
# is a copy of it (tests of the data layer itself, which declare schemas of their own, start empty: see
# vesk_test in cmake/Vesk.cmake).
timed "PostgreSQL template" "$top/build/tests/pgtemplate/vesk_pgtemplate" vesk_template
export VESK_TEST_PGTEMPLATE=vesk_template
# A program split into shards (cmake/Vesk.cmake) leaves all of them out.
regex="^($(IFS='|'; echo "${not_on_server[*]}"))(/[0-9]+)?\$"
echo "PostgreSQL: every test program but ${not_on_server[*]}"
QT_QPA_PLATFORM=offscreen timed "PostgreSQL run" "${nosync[@]}" ctest --output-on-failure --parallel "$(nproc)" --timeout 600 -E "$regex" ||
  status=$?
skipped PostgreSQL
[ "$status" = 0 ] || exit "$status"

# The server restarted under a running session: the test restarts this cluster, which is the script's own and
# idle now, so it runs alone, told how. A test of the data layer declares its own schema, so its databases start
# empty, not from the program's template (as ctest runs it: vesk_test in cmake/Vesk.cmake).
echo "PostgreSQL: the server restarted under a session"
VESK_TEST_PGRESTART="$(printf '%q ' "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgroot/data" -l "$pgroot/server.log" -m fast -w restart)" \
  QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 TZ=America/Sao_Paulo \
  timed "PostgreSQL restart" env -u VESK_TEST_PGTEMPLATE "$top/build/tests/platform/db/server/platform_db_server_tests" --gtest_filter='ServerRestart.*'

# Sourced by scripts/test.sh and scripts/bench-server.sh (never run alone): a throw-away PostgreSQL cluster of
# the script's own, never the machine's. Run as a user, the cluster goes under build/NAME and stays there after
# the run (its server.log with it). Run as root, the server must run as the `postgres` user, who may not pass
# the folders above the clone (root's home is 0700 on Debian): the cluster goes to a folder of its own made for
# the run under /tmp (the system's temporary folder; not $TMPDIR, which may itself sit in a closed folder),
# owned by `postgres`, and is removed at exit, its server log first copied to build/NAME-server.log when the
# script fails.
#   cluster_make NAME   makes the cluster (initdb, trust login for the role vesk) in $pgroot; a start check:
#                       a folder the server's user cannot write stops here, saying so, before anything is built
#   cluster_start PORT [server option...]
#                       starts it on PORT with its socket in $pgroot and the options given (-c name=value)
# Both set a trap on EXIT that stops the server (and, as root, removes the folder).
pgbin="$(pg_config --bindir)"
as_pg=()
pgroot=""
cluster_name=""
pgroot_own=0

cluster_stop() {
  local status=$?
  if [ -n "$pgroot" ] && [ -f "$pgroot/data/postmaster.pid" ]; then
    "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgroot/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  if [ "$pgroot_own" = 1 ] && [ -d "$pgroot" ]; then
    if [ "$status" != 0 ] && [ -f "$pgroot/server.log" ]; then
      cp "$pgroot/server.log" "$top/build/$cluster_name-server.log" 2>/dev/null &&
        echo "The server's log of this run: build/$cluster_name-server.log" >&2
    fi
    rm -rf "$pgroot"
  fi
  return "$status"
}

cluster_make() {
  cluster_name="$1"
  mkdir -p "$top/build"
  trap cluster_stop EXIT
  if [ "$(id -u)" = 0 ]; then
    # The server refuses to run as root. Its tools start in / : the script's own folder may be closed to them.
    as_pg=(runuser -u postgres -- env -C /)
    pgroot="$(mktemp -d "/tmp/vesk-$cluster_name.XXXXXX")"
    pgroot_own=1
    chown postgres "$pgroot"
  else
    pgroot="$top/build/$cluster_name"
    # A cluster left by an interrupted run goes first.
    if [ -f "$pgroot/data/postmaster.pid" ]; then
      "$pgbin/pg_ctl" -D "$pgroot/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$pgroot"
    mkdir -p "$pgroot"
  fi
  if ! "${as_pg[@]}" test -w "$pgroot" -a -x "$pgroot"; then
    echo "The throw-away PostgreSQL cluster cannot be made in $pgroot: its server's user ($("${as_pg[@]}" id -un))" \
      "cannot write there. Check the permissions of that folder and of the folders above it." >&2
    exit 1
  fi
  if ! "${as_pg[@]}" "$pgbin/initdb" -D "$pgroot/data" -A trust -U vesk --locale=C.UTF-8 -E UTF8 >"$pgroot/initdb.log" 2>&1; then
    cat "$pgroot/initdb.log" >&2
    echo "initdb failed in $pgroot (above)." >&2
    exit 1
  fi
}

cluster_start() {
  local port="$1" opts
  shift
  opts="-k $pgroot -p $port"
  for o in "$@"; do opts+=" $o"; done
  "${as_pg[@]}" "$pgbin/pg_ctl" -D "$pgroot/data" -l "$pgroot/server.log" -w -o "$opts" start >/dev/null
}

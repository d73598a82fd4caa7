#!/usr/bin/env bash
# Checks the README's set-up commands on a bare Debian 12: a debootstrap minbase chroot of
# bookworm, a clone of this repository's HEAD copied in, then only the README's commands,
# each timed (wall clock). Run as root on a Debian machine with debootstrap:
#   tools/verify_bare_machine.sh root [DIR]       the commands as root
#   tools/verify_bare_machine.sh sudo-user [DIR]  as a user: first without sudo (the
#                                                 command must print the apt-get line),
#                                                 then in the sudo group
#   tools/verify_bare_machine.sh package DEB [DIR]  installs the Debian package DEB (from
#                                                 cpack -G DEB) with apt and starts the
#                                                 desktop entry's Exec line as a user with
#                                                 an empty home
# DIR (default a new folder under /var/tmp) holds the chroot and is removed at the end
# unless KEEP=1. With DISPLAY set (an X server on this machine, e.g. Xvfb) the program is
# also started from the clone for ten seconds, and must still be running then.
# JOBS limits the compile jobs inside (default: all cores). MIRROR overrides the mirror.
set -euo pipefail
mode=${1:?usage: verify_bare_machine.sh root|sudo-user|package DEB [DIR]}
repo=$(cd "$(dirname "$0")/.." && pwd)
if [ "$mode" = package ]; then
    deb=$(realpath "${2:?the package mode needs the .deb file}")
    shift
fi
root=${2:-$(mktemp -d /var/tmp/mellowtint-bare.XXXXXX)}
# The chroot's / must be open to its users, as a real root is (mktemp makes it 0700).
chmod 755 "$root"
mirror=${MIRROR:-http://deb.debian.org/debian}
user=kid

log() { echo "verify[$mode]: $*"; }

# Runs a command with its output going to the file named by the first argument (or to
# the terminal for "-"), and logs its wall time and exit code; returns the exit code.
timed() {
    local output=$1 label=$2 start end rc=0
    shift 2
    start=$(date +%s.%N)
    if [ "$output" = - ]; then "$@" || rc=$?; else "$@" > "$output" 2>&1 || rc=$?; fi
    end=$(date +%s.%N)
    log "$(printf '%-40s %7.1f s  exit %d' "$label" "$(awk "BEGIN { print $end - $start }")" "$rc")"
    return $rc
}

mounted=()
cleanup() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    [ "${KEEP:-0}" = 1 ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT

bind() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounted+=("$root$2")
}

# A command inside the chroot as root, or as the user, with a clean environment.
as_root() { chroot "$root" env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb JOBS="${JOBS:-}" ${DISPLAY:+DISPLAY=$DISPLAY} bash -c "$1"; }
as_user() {
    chroot --userspec=$user:$user "$root" env -i HOME=/home/$user USER=$user PATH=/usr/bin:/bin TERM=dumb \
        JOBS="${JOBS:-}" XDG_RUNTIME_DIR=/tmp/run-$user ${DISPLAY:+DISPLAY=$DISPLAY} bash -c "$1"
}

log "chroot in $root"
timed "$root.debootstrap.log" "debootstrap --variant=minbase bookworm" debootstrap --variant=minbase bookworm "$root" "$mirror"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The chroot's root a mount point of its own, as a machine's root is (mount namespaces,
# which the print tests' private CUPS server uses, need it).
bind "$root" / --bind
bind /proc /proc --bind
bind /sys /sys --bind
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
bind tmpfs /dev/shm -t tmpfs
bind tmpfs /tmp -t tmpfs
[ -z "${DISPLAY:-}" ] || bind /tmp/.X11-unix /tmp/.X11-unix --bind

if [ "$mode" = package ]; then
    as_root "useradd --create-home --shell /bin/bash $user"
    mkdir -p "$root/tmp/run-$user" && chroot "$root" chown $user:$user /tmp/run-$user && chmod 700 "$root/tmp/run-$user"
    cp "$deb" "$root/tmp/"
    timed "$root.install.log" "apt-get install ./$(basename "$deb")" \
        as_root "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/$(basename "$deb")" ||
        { tail -20 "$root.install.log"; exit 1; }
    exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/mellowtint.desktop")
    log "installed: $(cd "$root" && ls usr/bin/mellowtint usr/share/icons/hicolor/*/apps/mellowtint.png usr/share/man/man6/mellowtint.6* | tr '\n' ' ')"
    log "the desktop entry runs: $exec_line; $(as_user "$exec_line --version")"
    if [ -n "${DISPLAY:-}" ]; then
        rc=0
        timed - "Exec line on DISPLAY=$DISPLAY for 10 s" as_user "SDL_AUDIODRIVER=dummy timeout 10 $exec_line" || rc=$?
        [ $rc -eq 124 ] || { log "FAIL: the program ended early (exit $rc)"; exit 1; }
        log "seeded: $(ls "$root/home/$user/.local/share/mellowtint" | tr '\n' ' ')"
    fi
    log "done"
    exit 0
fi

if [ "$mode" = root ]; then
    home=/root
    run_as=as_root
else
    home=/home/$user
    run_as=as_user
    as_root "useradd --create-home --shell /bin/bash $user"
    mkdir -p "$root/tmp/run-$user" && chroot "$root" chown $user:$user /tmp/run-$user && chmod 700 "$root/tmp/run-$user"
fi
git clone --quiet "$repo" "$root$home/mellowtint"
[ "$mode" = root ] || chroot "$root" chown -R $user:$user "$home/mellowtint"

if [ "$mode" = sudo-user ]; then
    out=$(as_user "cd ~/mellowtint && ./run --version" 2>&1) && { log "FAIL: ./run worked without sudo"; exit 1; }
    echo "$out" | grep -q "apt-get install -y --no-install-recommends" || { log "FAIL: no apt-get line: $out"; exit 1; }
    log "without sudo, ./run says: $(echo "$out" | tail -1)"
    timed /dev/null "(machine set-up) apt-get install sudo" as_root "apt-get update -q && apt-get install -y -q sudo"
    as_root "usermod -aG sudo $user && echo '%sudo ALL=(ALL) NOPASSWD: ALL' > /etc/sudoers.d/verify && chmod 440 /etc/sudoers.d/verify"
fi

timed "$root.run.log" "./run --version (packages, build, start)" $run_as "cd ~/mellowtint && ./run --version" || { tail -20 "$root.run.log"; exit 1; }
log "$(grep -E '^(deps|run):|^Mellowtint' "$root.run.log" | tr '\n' ' ')"
if [ -n "${DISPLAY:-}" ]; then
    rc=0
    timed - "./run on DISPLAY=$DISPLAY for 10 s" $run_as "cd ~/mellowtint && SDL_AUDIODRIVER=dummy timeout 10 ./run --windowed" || rc=$?
    [ $rc -eq 124 ] || { log "FAIL: the program ended early (exit $rc)"; exit 1; }
    ls "$root$home/.local/share/mellowtint" | tr '\n' ' ' | sed "s/^/verify[$mode]: seeded: /"
    echo
fi
timed "$root.test.log" "./test (packages, sanitizer build, tests)" $run_as "cd ~/mellowtint && ./test" || { tail -30 "$root.test.log"; exit 1; }
log "$(grep -E 'tests passed|tests failed' "$root.test.log")"
log "done"

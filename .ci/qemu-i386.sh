#!/bin/bash
# Prints the path of an i386 user-mode emulator that runs wine in good time: QEMU 8 or newer.
# Under QEMU 7.2 (Debian 12's own) wine's start spends nearly all its time in the emulator's
# own code, not in the emulated one, and setting up a prefix takes many minutes instead of
# seconds. An installed qemu-i386 or qemu-i386-static that new is used as it is; else the
# static qemu-i386 of Debian's qemu-user is taken from the release's backports into DIR,
# through a private apt setup (the machine's own archives with the backports suite, their
# lists in DIR), so that the machine's apt configuration, lists and packages stay as they are.
#   .ci/qemu-i386.sh DIR
set -euo pipefail
dir=$1

major_version() { "$1" --version 2>/dev/null | sed -n '1s/.* version \([0-9]*\)\..*/\1/p'; }
new_enough() { [ "$(major_version "$1")" -ge 8 ] 2>/dev/null; }

for name in qemu-i386 qemu-i386-static; do
    if path=$(command -v "$name") && new_enough "$path"; then
        echo "$path"
        exit 0
    fi
done

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
apt_dir=$dir/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# The entries of the release itself, moved to its backports suite.
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$codename" 'BEGIN { RS = ""; FS = "\n" }
        {
            found = 0
            for (i = 1; i <= NF; i++)
                if ($i ~ /^Suites:/ && ($i " ") ~ ("[ \t]" suite "[ \t]")) { $i = "Suites: " suite "-backports"; found = 1 }
            if (found) { for (i = 1; i <= NF; i++) print $i; print "" }
        }' "$file" >"$apt_dir/sources.list.d/${file##*/}"
done
{ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } |
    awk -v suite="$codename" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == suite) { $i = suite "-backports"; print; next } }' \
        >"$apt_dir/sources.list"
set -- -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root
apt-get "$@" update -qq >&2
(cd "$apt_dir" && apt-get "$@" download -qq "qemu-user/$codename-backports" >&2)
# tar stops at the one file it wants, early in the package, and dpkg-deb then loses its pipe.
dpkg-deb --fsys-tarfile "$apt_dir"/qemu-user_*.deb 2>/dev/null |
    tar -x -C "$dir" --occurrence=1 ./usr/bin/qemu-i386 || true
emulator=$dir/usr/bin/qemu-i386
new_enough "$emulator" || { echo "qemu-i386.sh: no QEMU 8 or newer for i386, installed or in $codename-backports" >&2; exit 1; }
echo "$emulator"

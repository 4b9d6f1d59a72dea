#!/bin/bash
# Runs COMMAND where the kernel hands 32-bit x86 programs to the user-mode emulator QEMU, for
# kernels that run none themselves: in private user, mount and pid namespaces, whose own
# binfmt_misc instance (Linux 6.7 on, as is the ia32_emulation switch) gets one entry for i386
# ELF files. Its F flag has the kernel open QEMU now, so the entry serves every process below
# whatever its root. Nothing outside the namespaces sees the entry, and every process that
# COMMAND leaves running (a wineserver, say) ends with it.
#   .ci/qemu-binfmt.sh QEMU COMMAND [ARG]...
set -euo pipefail
if [ "${1:-}" != --inside ]; then
    exec unshare --user --map-root-user --mount --pid --fork --kill-child --mount-proc bash "$0" --inside "$@"
fi
qemu=$2
shift 2

mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc ||
    { echo "qemu-binfmt.sh: this kernel gives a namespace no binfmt_misc of its own" >&2; exit 1; }
# 32-bit little-endian ELF executables and shared objects for the 386 family.
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
echo ":qemu-i386:M::$magic:$mask:$qemu:F" >/proc/sys/fs/binfmt_misc/register
# Wine maps its shared user data at a fixed address, which QEMU 7.2 grants only when the whole
# 32-bit space is reserved for the guest (newer ones reserve it unasked).
export QEMU_RESERVED_VA=0xffff0000
"$@"

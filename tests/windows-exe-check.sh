#!/usr/bin/env bash
# Checks the Windows programs as they ship: each .exe at most LIMIT bytes, and each importing
# only DLLs that every Windows has, so that it runs alone.
# Usage: windows-exe-check.sh OBJDUMP LIMIT PROGRAM.exe...
set -u
objdump=$1 limit=$2
shift 2

# Part of every Windows: the kernel's interface, the C runtime that mingw-w64 links against, and
# the other core system libraries a console program might call (ADVAPI32 gives the stack
# protector its random canary where the build flags turn it on).
system_dlls=(KERNEL32.dll msvcrt.dll ADVAPI32.dll USER32.dll SHELL32.dll ntdll.dll)

is_system_dll() {
    local dll
    for dll in "${system_dlls[@]}"; do
        [ "${1,,}" = "${dll,,}" ] && return 0
    done
    return 1
}

failed=0
for program in "$@"; do
    name=$(basename "$program")
    size=$(stat -c %s "$program") || exit 1
    headers=$("$objdump" -p "$program") || exit 1
    imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
    echo "$name: $size bytes, imports" $imports
    if [ "$size" -gt "$limit" ]; then
        echo "  $name is larger than $limit bytes"
        failed=1
    fi
    for dll in $imports; do
        if ! is_system_dll "$dll"; then
            echo "  $name needs $dll, which Windows does not have"
            failed=1
        fi
    done
done
exit $failed

#!/usr/bin/env bash
# What each stripped Windows program is made of, as a Markdown table in bytes: the linker's map
# of the Release build tells how much code and data each input file gave, the rest is the import
# table, the headers and the padding of each section to the file's 512-byte alignment.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/sizes
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
    -DCMAKE_BUILD_TYPE=Release -DRENHLP_TESTS=OFF -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Wl,-Map=link.map \
    --no-warn-unused-cli >/dev/null
cmake --build "$build" --target linefile >/dev/null

echo "| program | stripped .exe | program's own file | library | C++ and GCC runtime |" \
    "mingw-w64 start-up and C runtime | import table | headers, padding |"
echo "|---|---|---|---|---|---|---|---|"
for source in */*.cc; do
    program=$(basename "$source" .cc)
    [ "$(dirname "$source")" = "$program" ] || continue
    # One program at a time, so that the map is its own.
    rm -f "$build/bin/$program.exe"
    cmake --build "$build" --target "$program" >/dev/null
    size=$(stat -c %s "$build/bin/$program.exe")
    # Input sections: " .name 0xADDRESS 0xSIZE FILE", a long name on a line of its own.
    awk -v size="$size" '
        function hex(s,  i, n) {
            for (i = 3; i <= length(s); i++)
                n = n * 16 + index("0123456789abcdef", tolower(substr(s, i, 1))) - 1
            return n
        }
        function add(bytes, file) {
            if (section == ".idata") part["imports"] += bytes
            else if (file ~ /libstdc\+\+|libsupc|libgcc|libwinpthread|crtbegin|crtend/)
                part["runtime"] += bytes
            else if (file ~ /x86_64-w64-mingw32\/lib\//) part["crt"] += bytes
            else if (file ~ /liblinefile\.a/) part["library"] += bytes
            else part["own"] += bytes
        }
        /^Linker script and memory map/ { mapped = 1 }
        !mapped { next }
        /^[^ ]/ { section = $1; long = 0; next }
        section == "/DISCARD/" || section == ".bss" || section ~ /^\.debug/ { next }
        /^ [^ ]/ && NF == 1 { long = 1; next }
        /^ [^ ]/ && NF == 4 && $2 ~ /^0x/ { add(hex($3), $4); next }
        long && /^  +0x/ && NF == 3 { add(hex($2), $3) }
        { long = 0 }
        END {
            rest = size - part["own"] - part["library"] - part["runtime"] - part["crt"] - part["imports"]
            printf "| %s | %d | %d | %d | %d | %d | %d | %d |\n", program, size, part["own"],
                part["library"], part["runtime"], part["crt"], part["imports"], rest
        }' program="$program.exe" "$build/link.map"
done

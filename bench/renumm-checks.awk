# What batchgen renumm START WIDTH does, in awk, checks and all: the peer of the benchmark.
#   awk -v start=1 -v width=3 -v listing=FILE -v batch=FILE -v undo=FILE -f renumm-checks.awk liste.txt
# It writes the batch file and the undo file as batchgen does, and its console text (the start,
# the width, a warning for each finding, the count) to standard output: the warnings of the
# numbers and titles as each line is read, those of the checks after the last line, as batchgen
# gives them once it has read every name. It checks what batchgen
# checks, as the POSIX build does: the source and the target against the names in listing, the
# working folder's names one a line (as `ls -f` writes them); the target against those before
# it; the new name against the names Windows refuses. Unlike batchgen it asks the system
# nothing: a name with a folder part counts as there when listing has it, which it never does.
BEGIN {
    header = "@echo off\r\nchcp 1250 >NUL\r\n"
    printf "%s", header > batch
    printf "%s", header > undo
    printf " Start der Nummerierung %d\r\nStellen: %d\r\n", start, width
    counter = start > 0 ? start - 1 : start
    while ((getline name < listing) > 0)
        if (name != "." && name != "..") present[name] = 1
    refused = "[\001-\037<>:\"/\\\\|?*]"
}

function warn(text) {
    printf "  Warnung: %s\r\n", text
    warnings++
}

function warn_later(text) {
    later[++findings] = sprintf("  Warnung: %s\r\n", text)
    warnings++
}

function doubled(text) {
    gsub(/%/, "%%", text)
    return text
}

# Whether a file of that name is there; ".\" in front names the working folder.
function there(name) {
    sub(/^\.[\\\/]/, "", name)
    return name in present
}

{
    sub(/\r$/, "")
    source = substr($0, 1, 255)
    counter = (counter + 1 + 32768) % 65536 - 32768
    number = sprintf("%d", counter)
    while (length(number) < width) number = "0" number
    if (number_length == 0) number_length = length(number)
    if (length(number) != number_length && !out_of_order) {
        out_of_order = 1
        warn("Zu wenige Stellen, nach Namen falsch sortiert: " number)
    }
    folder = ""
    if (match(source, /^.*\\/)) folder = substr(source, 1, RLENGTH)
    title = substr(source, length(folder) + 1)
    if (match(title, /^[0-9]+/) && RLENGTH < length(title) && substr(title, RLENGTH + 1, 1) !~ /[-. _]/)
        warn("Ziffern vom Titel abgeschnitten: " source)
    sub(/^[0-9]*/, "", title)
    sub(/^ */, "", title)
    sub(/^-*/, "", title)
    sub(/^ */, "", title)
    new = number (length(title) > 4 ? " - " : "") title
    target = folder new
    printf "ren \"%s\" \"%s\"\r\n", doubled(source), doubled(new) > batch
    commands++

    missing = !there(source)
    if (missing) warn_later("Quelle fehlt: " source)
    if (target != source && there(target)) warn_later("Ziel existiert bereits: " new)
    if (target in taken) warn_later("Ziel doppelt: " new)
    taken[target] = 1
    if (new == "") warn_later("Zielname leer fuer: " source)
    else {
        if (new ~ /[. ]$/) warn_later("Zielname endet mit Punkt oder Leerzeichen: " new)
        if (new ~ refused) warn_later("Zielname mit unzulaessigem Zeichen: " new)
        if (length(new) > 255) warn_later("Zielname laenger als 255 Bytes: " new)
    }

    # The undo line, written last first at the end.
    undone[commands] = sprintf("%sif exist \"%s\" if not exist \"%s\" ren \"%s\" \"%s\"\r\n",
        missing ? "rem " : "", doubled(target), doubled(source), doubled(target),
        doubled(substr(source, length(folder) + 1)))
}

END {
    for (i = 1; i <= findings; i++) printf "%s", later[i]
    for (i = commands; i > 0; i--) printf "%s", undone[i] > undo
    printf "Befehle: %d, Warnungen: %d\r\n", commands, warnings
}

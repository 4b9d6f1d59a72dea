#!/bin/bash
# The texts that ship with a release: the file_id.diz fits its box of 10 lines of 45
# characters and the nfo reads at 80 columns, both plain printable ASCII; each manual page
# names every option its program's --help lists; both programs and the changelog's newest
# entry carry the project's version.
#   check_release_texts.sh SOURCE_DIR VERSION KELPFINDER XMRENDER
set -u
source_dir=$1 version=$2 kelpfinder=$3 xmrender=$4
status=0
fail() {
    echo "$*"
    status=1
}

# fits FILE LINES COLUMNS: the file as it ships (the version filled in) within the box.
fits() {
    local problems
    problems=$(sed "s/@VERSION@/$version/" "$1" | LC_ALL=C awk -v lines="$2" -v columns="$3" '
        /[^ -~]/ { print "line " NR " holds a character other than printable ASCII" }
        length > columns { print "line " NR " is " length " characters, above " columns }
        END { if (NR > lines) print NR " lines, above " lines }')
    [ -z "$problems" ] || fail "$1: $problems"
}
fits "$source_dir/tools/release/file_id.diz" 10 45
fits "$source_dir/tools/release/kelpfinder.nfo" 1000 80

# documents PROGRAM PAGE: every option of the program's --help in its manual page.
documents() {
    local option pattern
    for option in $("$1" --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
        pattern=$(sed 's/-/\\\\-/g' <<<"$option")
        grep -qE "${pattern}([^a-z-]|\$)" "$2" || fail "$2 does not describe $option"
    done
}
documents "$kelpfinder" "$source_dir/docs/man/kelpfinder.6.in"
documents "$xmrender" "$source_dir/docs/man/xmrender.1.in"

for program in "$kelpfinder" "$xmrender"; do
    printed=$("$program" --version)
    [ "$printed" = "${program##*/} $version" ] || fail "$program --version printed '$printed', not '${program##*/} $version'"
done
newest=$(sed -n '1s/^kelpfinder (\([^)]*\)).*/\1/p' "$source_dir/tools/release/changelog")
[ "$newest" = "$version" ] || fail "tools/release/changelog: the newest entry is '$newest', not $version"

exit $status

#!/usr/bin/env bash
# Remakes the sample archives that ./run.sh starts ZOBRIK on, with Info-ZIP zip, from text files
# written here. Fixed times and no extra fields, so the same archives come out every time.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TZ=UTC

write() {  # write FILE TEXT...: one line per argument
  mkdir -p "$(dirname "$work/$1")"
  local file=$1
  shift
  printf '%s\r\n' "$@" >"$work/$file"
}

write readme.txt \
  "VORB sample archive" "" \
  "This archive holds a few members to try ZOBRIK on: tag them with the space bar," \
  "then view, extract or delete them from the action menu." "" \
  "Every member is plain text, so VIEW shows it in LIST."
write license.txt \
  "Permission is granted to copy these sample files freely." \
  "They exist only to show how the archive manager works."
write notes/todo.txt \
  "To do:" "- tag several members and extract them to another directory" \
  "- delete a member and list the archive again (RETAG)"
write "notes/A rather long file name for a member.txt" \
  "A member whose name is longer than DOS allows." \
  "ZOBRIK shows its first fifteen characters."
write order.frm "ORDER FORM" "Name: ______________________" "Address: ___________________"
awk 'BEGIN { for (i = 1; i <= 400; i++) printf "%04d  The quick brown fox jumps over the lazy dog.\r\n", i }' \
  >"$work/lines.txt"
write basic/hello.bas '10 PRINT "HELLO FROM THE SAMPLE ARCHIVE"' '20 END'
write basic/count.bas '10 FOR I = 1 TO 10' '20 PRINT I' '30 NEXT I' '40 END'

find "$work" -exec touch -d '1991-06-14 10:30:00' {} +
rm -f DOCS.ZIP BASIC.ZIP STORED.ZIP
(
  cd "$work"
  zip -q -X -0 "$OLDPWD/DOCS.ZIP" order.frm
  zip -q -X -9 "$OLDPWD/DOCS.ZIP" readme.txt license.txt lines.txt
  zip -q -X -r "$OLDPWD/DOCS.ZIP" notes
  zip -q -X -r "$OLDPWD/BASIC.ZIP" basic
  zip -q -X -0 "$OLDPWD/STORED.ZIP" readme.txt order.frm
)

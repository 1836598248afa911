#!/bin/bash
# The player's progress in the real window: a level completed marks it in the
# level chooser at the next start, its record tape proves itself in the
# runner, practice notes nothing and a rewind takes the player back.
# Usage: progress_e2e.sh QUARZEL QUARZEL_SIM SEND_CLOSE ASSETS_DIR
set -euo pipefail

source "$(dirname "$0")/../../scripts/xvfb-session.sh"

game=$1
sim=$2
send_close=$3
assets=$4

begin_session
copy_game "$game" "$assets"
pack="$work/marks.quarzel"
printf ';name=Первая\r\n#######\r\n#*7  e#\r\n#######\r\n\r\n;name=Вторая\r\n#######\r\n#*   e#\r\n#######\r\n\r\n' > "$pack"
progress="$work/data/quarzel/progress.txt"
tapes="$work/data/quarzel/tapes"

start_xvfb "$work/xvfb.log"

caption='^Quarzel - Первая'
# The level chooser's list as it shows now.
chooser_picture() {  # FILE
  xdotool key F9
  box=$(wait_for_window '^Выберите уровень$') || fail "F9 opened no level chooser"
  sleep 0.5
  import -window "$box" -crop 100x40+56+4 "$1"
  xdotool key Escape
  sleep 0.3
  focus "$win"
}

# Practice first: the level completed there is noted nowhere, and a rewind
# puts the player back where he stood.
start_game "$caption" --practice "$pack"
chooser_picture "$work/unmarked.png"
import -window "$win" "$work/start.png"
xdotool keydown Right; sleep 0.25; xdotool keyup Right; sleep 0.3
import -window "$win" "$work/walked.png"
diff_pixels=$(compare -metric AE "$work/start.png" "$work/walked.png" null: 2>&1 || true)
[ "${diff_pixels%% *}" -gt 100 ] 2>/dev/null || fail "the player did not walk (diff: $diff_pixels)"
xdotool key BackSpace; sleep 0.5
import -window "$win" "$work/rewound.png"
diff_pixels=$(compare -metric AE "$work/walked.png" "$work/rewound.png" null: 2>&1 || true)
[ "${diff_pixels%% *}" -gt 100 ] 2>/dev/null || fail "Backspace did not take the player back (diff: $diff_pixels)"
xdotool keydown Right; sleep 0.5; xdotool keyup Right; sleep 0.3
stop_game
[ ! -e "$progress" ] || fail "practice wrote the progress file: $(cat "$progress")"
ls "$tapes"/*_record.qztape > /dev/null 2>&1 && fail "practice kept a record"
ls "$tapes"/*_practice.qztape > /dev/null 2>&1 || fail "no tape marked as practice"

# A game: level 1 completed is noted, with its record.
start_game "$caption" "$pack"
xdotool keydown Right; sleep 0.5; xdotool keyup Right; sleep 0.5
stop_game
grep -q "^marks.quarzel	[0-9a-f]*	1	" "$progress" || fail "no completed level in the progress file: $(cat "$progress")"
record=$(ls "$tapes"/marks_1_*_record.qztape 2>/dev/null | head -1)
[ -n "$record" ] || fail "no record tape of level 1 in $(ls "$tapes")"
proof=$(cd "$work" && "$sim" --replay "$record" "$pack") || fail "the record does not prove itself: $proof"
grep -q "^record level 1 time [0-9.]*$" <<< "$proof" || fail "no record line: $proof"

# The next start marks level 1 in the chooser.
start_game "$caption" "$pack"
chooser_picture "$work/marked.png"
stop_game
diff_pixels=$(compare -metric AE "$work/unmarked.png" "$work/marked.png" null: 2>&1 || true)
[ "${diff_pixels%% *}" -gt 20 ] 2>/dev/null || fail "the chooser shows no mark (diff: $diff_pixels)"
echo "progress end-to-end test passed"

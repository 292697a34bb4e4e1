# Stand-in for the Allegro footprint extraction (a POSIX shell script under its Windows name).
# Arguments: <board folder> <drawing folder name> <board base name> <allegro executable>.
# The "board" is a stand-in library file (see ../README.md) named <base>.<anything>.brd in the
# board folder. Every footprint of it becomes <drawing folder>/<footprint>.dra (a copy of the
# library), and a log with the Summary block is written there.
# Lines of the board starting with "# STANDIN" steer failures for tests:
#   "# STANDIN FAIL <code>"   stop with that exit code before completing;
#   "# STANDIN NOBANNER"      write the log without its Summary block;
#   "# STANDIN NOLOGLINE"     complete without naming the log file;
#   "# STANDIN SLEEP <s>"     wait that many seconds first (a long run).
board_dir=$1
folder=$2
base=$3
allegro=$4
echo "fpextract: board $base in $board_dir, drawings to $folder, Allegro at $allegro"

board=""
for f in "$board_dir/$base".*; do
  case "$f" in *.brd) board=$f ;; esac
done
if [ -z "$board" ]; then
  echo "fpextract: no board $base.*.brd in $board_dir" >&2
  exit 3
fi

pause=$(awk '$1=="#" && $2=="STANDIN" && $3=="SLEEP" {print $4}' "$board")
if [ -n "$pause" ]; then
  sleep "$pause"
fi

fail=$(awk '$1=="#" && $2=="STANDIN" && $3=="FAIL" {print $4}' "$board")
if [ -n "$fail" ]; then
  echo "fpextract: extraction failed"
  exit "$fail"
fi

out="$board_dir/$folder"
mkdir -p "$out" || exit 4
count=0
for name in $(awk '$1=="FOOTPRINT" {print $2}' "$board"); do
  cp "$board" "$out/$name.dra" || exit 4
  echo "fpextract: $name.dra"
  count=$((count + 1))
done

log="$out/fpextract.log"
{
  echo "Allegro footprint extraction (stand-in)"
  echo "Board: $board"
  if ! grep -q "^# STANDIN NOBANNER" "$board"; then
    echo "*********************** Summary *********************"
    echo "Footprints extracted: $count"
    echo "Errors: 0"
    echo "*****************************************************"
  fi
  echo "End of log"
} > "$log"

if ! grep -q "^# STANDIN NOLOGLINE" "$board"; then
  echo "LogFilePath# $log"
fi
# The last line comes without a newline, right before the exit.
printf 'Completed conversion...'

# Stand-in for the Allegro HTML export (a POSIX shell script under its Windows name).
# Arguments: <drawing folder> <fpexport_zemraeda.txt> <psexport_zemraeda.txt> <allegro executable>
#            <setenvvar.il> <drawing file>...
# Writes <drawing folder>/<name>.htm for every <name>.dra given; stops with exit code 4 when a
# drawing is missing and 5 when one of the script files is missing.
work_dir=$1
fpexport=$2
psexport=$3
allegro=$4
setenv=$5
shift 5
echo "scriptautorun: $# drawings in $work_dir, Allegro at $allegro"
for f in "$fpexport" "$psexport" "$setenv"; do
  if [ ! -f "$f" ]; then
    echo "scriptautorun: missing $f" >&2
    exit 5
  fi
done
for dra in "$@"; do
  if [ ! -f "$work_dir/$dra" ]; then
    echo "scriptautorun: missing drawing $dra" >&2
    exit 4
  fi
  name=${dra%.dra}
  echo "<html><body><h1>$name</h1></body></html>" > "$work_dir/$name.htm" || exit 4
  echo "scriptautorun: $name.htm"
done
echo "HTML Conversion Completed."

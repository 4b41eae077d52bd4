#!/usr/bin/env bash
# Starts geolrep-editor on a generated 10,000-row description under Xvfb, as from the
# command line, and reports the time until the loaded description is on screen and the
# peak memory of the process.   bench/bench_editor_memory.sh [BUILD_DIR]
set -euo pipefail
build="${1:-build}"
bin="$(cd "$build/bin" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bin/make_large_description" "$work/large.xml" 10000
# A home of its own: a recovery file or settings of the user's sessions would open a dialog first.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"

cat > "$work/run.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
start=\$(date +%s.%N)
/usr/bin/time -v -o "$work/time.txt" "$bin/geolrep-editor" "$work/large.xml" &
# The loaded window shows the file name in its status bar; the caption alone is set before reading.
# Usable: the window exists and the process has stopped working (idle for a whole second).
until xdotool search --name "Р Е Д А К Т О Р - " >/dev/null 2>&1; do sleep 0.05; done
pid=\$(pgrep -n -f "geolrep-editor $work/large.xml")
previous=-1
while true; do
  ticks=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
  [ "\$ticks" = "\$previous" ] && break
  previous=\$ticks
  sleep 0.5
done
end=\$(date +%s.%N)
echo "time to usable window: \$(echo "\$end - \$start - 0.5" | bc) s (within 0.5 s)"
kill \$pid
wait || true
grep "Maximum resident set size" "$work/time.txt"
INNER
chmod +x "$work/run.sh"
xvfb-run -a "$work/run.sh"

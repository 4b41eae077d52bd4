# Helpers of the benchmarks that time two commands side by side; sourced, not run.

seconds() { date +%s.%N; }

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# alternate ROUNDS OURS THEIRS: runs the two shell commands in turn, ROUNDS times each; their
# wall times in seconds are left in the arrays ours and theirs.
alternate() {
  ours=()
  theirs=()
  local round start
  for round in $(seq "$1"); do
    start=$(seconds)
    eval "$2" > /dev/null 2>&1 || true
    ours+=("$(echo "$(seconds) - $start" | bc)")
    start=$(seconds)
    eval "$3" > /dev/null 2>&1 || true
    theirs+=("$(echo "$(seconds) - $start" | bc)")
  done
}

# compare LABEL OURS_NAME THEIRS_NAME TARGET: the medians of the last alternate and their ratio.
compare() {
  local m_ours m_theirs
  m_ours=$(median "${ours[@]}")
  m_theirs=$(median "${theirs[@]}")
  echo "$1: $2 median ${m_ours} s (${ours[*]}); $3 median ${m_theirs} s (${theirs[*]})"
  echo "$1: ratio $(echo "scale=2; $m_ours / $m_theirs" | bc) (target $4 or less)"
}

#!/usr/bin/env bash
# Builds the libFuzzer targets in build-fuzz/ (clang, ASan and UBSan) and runs each one:
#   scripts/fuzz.sh [SECONDS]          every target for SECONDS (default 60)
#   scripts/fuzz.sh --runs N [TARGET]  every target (or one) for N executions
# A crash, a sanitizer report, a leak or a hang fails the run; the input that caused it is
# kept in build-fuzz/fuzz/artifacts/ and belongs among the regression inputs.
# fuzz_image_decoder runs the real geolrep-imagedecoder once an input: slow, and only the
# editor's side must hold (the decoder may fail).
set -euo pipefail
cd "$(dirname "$0")/.."
limit=(-max_total_time="${1:-60}")
only=""
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="$2")
  only=${3:-}
fi
cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target fuzzers
out=build-fuzz/fuzz
mkdir -p "$out/artifacts" "$out/seeds/description"
cp examples/report/description.xml "$out/seeds/description/"
seeds() { # the fixed inputs of a target: its seeds and every input that once failed
  case $1 in
    fuzz_description) echo tests/data/descriptions "$out/seeds/description" fuzz/regressions/description ;;
    fuzz_validator_message) echo fuzz/seeds/validator_message fuzz/regressions/validator_message ;;
    fuzz_captured_text) echo fuzz/seeds/captured_text fuzz/regressions/captured_text ;;
    fuzz_window_title) echo fuzz/seeds/window_title fuzz/regressions/window_title ;;
    fuzz_word_text) echo fuzz/seeds/word_text tests/data/office fuzz/regressions/word_text ;;
    fuzz_odt_text) echo fuzz/seeds/odt_text fuzz/regressions/odt_text ;;
    fuzz_decoder_answer) echo fuzz/seeds/decoder_answer fuzz/regressions/decoder_answer ;;
    fuzz_image_decoder) echo fuzz/seeds/image_decoder fuzz/regressions/image_decoder ;;
  esac
}
for target in fuzz_description fuzz_validator_message fuzz_captured_text fuzz_window_title fuzz_word_text fuzz_odt_text \
  fuzz_decoder_answer fuzz_image_decoder; do
  [ -z "$only" ] || [ "$only" = "$target" ] || continue
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  # Inputs that once failed run first, on their own: each must pass.
  regressions=fuzz/regressions/${target#fuzz_}
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "build-fuzz/bin/$target" "$regressions"/*
  fi
  dictionary=()
  case $target in fuzz_description|fuzz_validator_message) dictionary=(-dict="$out/description.dict") ;; esac
  echo "== $target"
  # The seeds go in as read-only corpus directories; new inputs are kept in $corpus.
  existing=()
  for dir in $(seeds "$target"); do [ -d "$dir" ] && existing+=("$dir"); done
  status=0
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build-fuzz/bin/$target" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$out/artifacts/$target-" "${dictionary[@]}" "$corpus" "${existing[@]}" > "$out/$target.log" 2>&1 \
    || status=$?
  # libFuzzer's chatter stays in the log; its summary and any report are shown.
  grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|==[0-9]+==|SUMMARY|Done [0-9]+ runs)" "$out/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -60 "$out/$target.log" >&2
    echo "$target failed: the input is in $out/artifacts" >&2
    exit 1
  fi
done
echo "fuzzing passed"

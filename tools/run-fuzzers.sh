#!/usr/bin/env bash
# Runs every fuzz target for a number of seconds each, on a working copy of its seed corpus.
# Findings (crash-*, leak-*, timeout-*) land in BUILD/findings/<target>/; copy a finding into
# fuzz/corpus/<target>/ once fixed, so that `make test` replays it from then on.
set -euo pipefail
build=$1
seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
for fuzzer in "$build"/fuzz/fuzz_*; do
    name=${fuzzer##*/fuzz_}
    work="$build/corpus/$name"
    findings="$build/findings/$name"
    mkdir -p "$work" "$findings"
    cp -n "$root/fuzz/corpus/$name/"* "$work/" 2>/dev/null || true
    dict=()
    [ -f "$root/fuzz/dict/$name.dict" ] && dict=(-dict="$root/fuzz/dict/$name.dict")
    echo "== $name: $seconds s"
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" "${dict[@]}" "$work" 2>&1 |
        grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb|==[0-9]+==ERROR|SUMMARY)' || true
    echo "   corpus: $(ls "$work" | wc -l) inputs, findings: $(ls "$findings" | wc -l)"
done

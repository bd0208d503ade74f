#!/bin/bash
# Median wall time of N headless starts to the first rendered Brasswick frame, beside its aim.
# usage: bench/startup_time.sh build/release/corvantis 15 [warm|cold] [AIM_MS]
#        (cold: an empty raster cache each run)
bin=$1; n=$2; mode=${3:-warm}; aim=${4:-150}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
times=()
for i in $(seq $n); do
  d=$(mktemp -d); [ "$mode" = cold ] && export XDG_CACHE_HOME=$(mktemp -d)
  s=$(date +%s%N); "$bin" --headless --scene Brasswick --frames 1 --seed 1 --data-dir "$d" >/dev/null 2>&1; e=$(date +%s%N)
  times+=($(( (e - s) / 1000000 ))); rm -rf "$d"; [ "$mode" = cold ] && rm -rf "$XDG_CACHE_HOME"
done
printf '%s\n' "${times[@]}" | sort -n | awk -v mode="$mode" -v aim="$aim" '{a[NR]=$1} END {
  m = a[int((NR+1)/2)]
  printf "%-6s median %d ms (aim <= %d ms: %s), min %d ms, max %d ms over %d runs\n", mode, m, aim, m <= aim ? "met" : "MISSED", a[1], a[NR], NR}'

#!/usr/bin/env bash
# Builds the image reader fuzz targets with clang and libFuzzer (ASan, UBSan) in build/fuzz.
#   fuzz/run.sh                      build only
#   fuzz/run.sh <reader> <seconds>   build, then fuzz one reader (dds dds3d jpeg png tga bmp pcx)
#   fuzz/run.sh all <seconds>        build, then fuzz every reader in turn
#   fuzz/run.sh seeds                write the seed files of fuzz/corpus with our own writers
# The fuzzer's own corpus grows in build/fuzz/corpus/<reader>; fuzz/corpus/<reader> holds the
# seeds and every input that once crashed, which the regular tests replay.
set -euo pipefail
cd "$(dirname "$0")/.."

readers=(dds dds3d jpeg png tga bmp pcx)
out=build/fuzz
mkdir -p "$out/obj" "$out/crashes"
flags=(-g -O1 -std=c++17 -I. -DFUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined)

objects=()
for source in assets/Image*.cpp core/Math.cpp fuzz/FuzzReaders.cpp; do
  object="$out/obj/$(basename "${source%.cpp}").o"
  if [ ! -e "$object" ] || [ "$source" -nt "$object" ] || [ -n "$(find assets fuzz -name '*.h' -newer "$object")" ]; then
    clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$source" -o "$object"
  fi
  objects+=("$object")
done
for r in "${readers[@]}"; do
  clang++ "${flags[@]}" -fsanitize=fuzzer "fuzz/fuzz_$r.cpp" "${objects[@]}" -lpng -ljpeg -lz -o "$out/fuzz_$r"
done

if [ "${1:-}" = seeds ]; then
  clang++ "${flags[@]}" fuzz/MakeCorpus.cpp "${objects[@]:0:${#objects[@]}-1}" -lpng -ljpeg -lz -o "$out/make_corpus"
  for r in "${readers[@]}"; do mkdir -p "fuzz/corpus/$r"; done
  "$out/make_corpus" fuzz/corpus
  exit 0
fi

# Readers built for fuzzing refuse pictures above 4 MiB, so no single allocation needs 64 MiB:
# a larger one is a size taken from the input unchecked, reported even when the memory is there.
run() {
  mkdir -p "$out/corpus/$1"
  "$out/fuzz_$1" -max_total_time="$2" -rss_limit_mb=4096 -malloc_limit_mb=64 -print_final_stats=1 \
    -artifact_prefix="$out/crashes/$1-" "$out/corpus/$1" "fuzz/corpus/$1"
}
if [ $# -ge 2 ]; then
  if [ "$1" = all ]; then
    for r in "${readers[@]}"; do run "$r" "$2"; done
  else
    run "$1" "$2"
  fi
fi

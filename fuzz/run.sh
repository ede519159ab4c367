#!/bin/sh
# Runs the fuzz targets side by side for SECONDS each (default 20),
# each from a corpus kept in the build directory and seeded with a few
# inputs; fails when any target finds a crash (the input is kept as
# BUILD/crash-* and named in the target's log). Usage: fuzz/run.sh BUILD [SECONDS]
set -eu
build=$1
seconds=${2:-20}
cd "$build"

targets="font_file configuration key_script file_names ql_font c_text"
for target in $targets; do mkdir -p corpus/$target; done
# A correct empty font, one a byte short and one with a wrong header.
{ printf '\000\377'; head -c 2304 /dev/zero; } >corpus/font_file/empty-font
head -c 2305 corpus/font_file/empty-font >corpus/font_file/short-font
{ printf '\001\377'; head -c 2304 /dev/zero; } >corpus/font_file/bad-header
printf 'Sonido S\nMostrar N // remark\n* comment\nOrdenar s\nColor 3\n' >corpus/configuration/all-keys
printf '# keys\n<Esc>n<Enter><Ctrl-X><Alt-Left><0x13D><CapsLock><shot:a.png>\xc3\xb1<Space>\n' \
  >corpus/key_script/all-kinds
# A mask and a name, an accented name, and an overlong slash.
printf '*.QLS\000font.qls' >corpus/file_names/mask-and-name
printf '\303\221and\303\272.QLS' >corpus/file_names/accented
printf 'a\300\257..\300\257SECRET.qls' >corpus/file_names/overlong
# Partial QL fonts, and a C text with a declaration, a comment and hex.
{ printf '\040\137'; head -c 864 /dev/zero; } >corpus/ql_font/p32
{ printf '\377\000'; printf '\001\002\003\004\005\006\007\010\011'; } >corpus/ql_font/last
printf 'char f[] = { /* Cabecera */ 65, 0,\n  1, 0x2, 03, 4, 5, 6, 7, 8, 255 };\n' >corpus/c_text/one

status=0
pids=""
for target in $targets; do
  ./fuzz_$target -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix=./crash-$target- corpus/$target \
    >fuzz_$target.log 2>&1 &
  pids="$pids $!:$target"
done
for entry in $pids; do
  pid=${entry%%:*}
  target=${entry#*:}
  if wait "$pid"; then
    echo "fuzz_$target: $(grep -E '^stat::number_of_executed_units' fuzz_$target.log | awk '{print $2}') runs, no crash"
  else
    echo "fuzz_$target FAILED; see $build/fuzz_$target.log:" >&2
    tail -n 40 fuzz_$target.log >&2
    status=1
  fi
done
exit $status

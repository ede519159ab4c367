#!/bin/sh
# Runs the fuzz targets side by side for SECONDS each (default 20),
# each from a corpus kept in the build directory and seeded with a few
# inputs; fails when any target finds a crash (the input is kept as
# BUILD/crash-* and named in the target's log). Usage: fuzz/run.sh BUILD [SECONDS]
set -eu
build=$1
seconds=${2:-20}
cd "$build"

targets="font_file configuration key_script file_names ql_font c_text psf bdf bdf_font ql_text"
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
cp corpus/ql_font/p32 corpus/font_file/  # the editor reads partial fonts too
{ printf '\377\000'; printf '\001\002\003\004\005\006\007\010\011'; } >corpus/ql_font/last
printf 'char f[] = { /* Cabecera */ 65, 0,\n  1, 0x2, 03, 4, 5, 6, 7, 8, 255 };\n' >corpus/c_text/one
# Console fonts, PSF1 and PSF2, one of them still compressed.
zcat /usr/share/consolefonts/default8x9.psf.gz >corpus/psf/default8x9.psf
cp /usr/share/consolefonts/cp850-8x8.psf.gz corpus/psf/
{ printf '\162\265\112\206\000\000\000\000\040\000\000\000\000\000\000\000'
  printf '\002\000\000\000\011\000\000\000\011\000\000\000\010\000\000\000'
  head -c 18 /dev/zero; } >corpus/psf/psf2
# A text with accents, a line end and a character outside the QL's set, and
# screen commands: CSIZE 3,1, CURSOR 100,240, then printing.
printf 'Se\303\261or \302\243\n\342\202\254' >corpus/ql_text/accents
printf '\001\3757\376\062\360ABC\n\n\377xyz' >corpus/ql_text/commands
# A small BDF with tight bounding boxes and an unencoded glyph.
cat >corpus/bdf/hand.bdf <<'EOF'
STARTFONT 2.1
FONT -Misc-Hand-Medium-R-Normal--10-100-75-75-C-60-ISO8859-1
SIZE 10 75 75
FONTBOUNDINGBOX 6 10 0 -2
STARTPROPERTIES 2
FONT_ASCENT 8
FONT_DESCENT 2
ENDPROPERTIES
CHARS 2
STARTCHAR A
ENCODING 65
SWIDTH 600 0
DWIDTH 6 0
BBX 4 3 1 0
BITMAP
F0
90
F0
ENDCHAR
STARTCHAR none
ENCODING -1
SWIDTH 600 0
DWIDTH 6 0
BBX 2 2 6 6
BITMAP
C0
40
ENDCHAR
ENDFONT
EOF

# Fonts as FreeType's reading gives them, the fields taken from the bytes:
# one of glyphs in the cell, and one of glyphs reaching out of it.
printf '\000\001\002\003\000\020\377\201\102\044\030\030\044\102\201\000\000\011\010\004\101\003\012' \
  >corpus/bdf_font/small
head -c 600 /usr/share/consolefonts/default8x9.psf.gz >corpus/bdf_font/varied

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

#!/usr/bin/env bash
# The pictures part of scripts/bench.sh, run on its display: ours and the
# SFML peers alternate for ROUNDS rounds (default 3), medians are compared.
# Usage: images.sh BUILD_DIR SECS
set -euo pipefail
dir=$1 secs=$2 rounds=${ROUNDS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { grep '^RESULT' | tail -1 | grep -o "$1=[0-9.]*" | cut -d= -f2; }
median() { sort -n | awk '{a[NR]=$1} END{print (NR%2)?a[(NR+1)/2]:(a[NR/2]+a[NR/2+1])/2}'; }

"$dir/gen_picture" 4000 3000 "$work/big.jpg" "$work/big.png"
for _ in $(seq "$rounds"); do
  "$dir/bench/bench_images" --scene sprites --secs "$secs" >"$work/run"
  field fps <"$work/run" >>"$work/ours_sprites"
  field cpu_ms_per_frame <"$work/run" >>"$work/ours_sprites_cpu"
  "$dir/bench/sfml_sprites" 1000 "$secs" 2>/dev/null >"$work/run"
  field fps <"$work/run" >>"$work/sfml_sprites"
  field cpu_ms_per_frame <"$work/run" >>"$work/sfml_sprites_cpu"
  for f in jpg png; do
    "$dir/bench/bench_images" --scene load --file "$work/big.$f" --reps 5 | field ms_median >>"$work/ours_$f"
    "$dir/bench/sfml_load" "$work/big.$f" 5 | field ms_median >>"$work/sfml_$f"
  done
  for s in direct canvas quad; do
    "$dir/bench/bench_images" --scene "$s" --secs "$secs" | field fps >>"$work/ours_$s"
  done
done

o=$(median <"$work/ours_sprites") s=$(median <"$work/sfml_sprites")
awk -v o="$o" -v s="$s" 'BEGIN{printf "sprites 1000 x 64x64 tinted: ours %.1f fps, sf::Sprite %.1f fps, ratio %.2f\n", o, s, o/s}'
# CPU a frame (the renderer's threads included) moves less than the frame rate on a shared machine.
o=$(median <"$work/ours_sprites_cpu") s=$(median <"$work/sfml_sprites_cpu")
awk -v o="$o" -v s="$s" 'BEGIN{printf "sprites CPU a frame: ours %.1f ms, sf::Sprite %.1f ms, ratio (theirs / ours) %.2f\n", o, s, s/o}'
for f in jpg png; do
  o=$(median <"$work/ours_$f") s=$(median <"$work/sfml_$f")
  awk -v f="$f" -v o="$o" -v s="$s" 'BEGIN{printf "load 4000x3000 %s: ours %.1f ms, sf::Image::loadFromFile %.1f ms, speed-up %.2fx\n", f, o, s, s/o}'
done
d=$(median <"$work/ours_direct") c=$(median <"$work/ours_canvas") q=$(median <"$work/ours_quad")
awk -v d="$d" -v c="$c" -v q="$q" 'BEGIN{
  printf "200 circles a frame: direct %.2f ms, through a 1024x768 canvas %.2f ms, direct + one 1024x768 textured quad %.2f ms\n", 1000/d, 1000/c, 1000/q
  printf "canvas cost over direct %.2f ms a frame = %.2f textured quads\n", 1000/c - 1000/d, (1000/c - 1000/d) / (1000/q - 1000/d)}'

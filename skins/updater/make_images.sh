#!/usr/bin/env bash
# Draws the updater skin's images and the program icon with ImageMagick, so the skin is rebuilt from
# text at build time and nobody has to edit pixels by hand.
# usage: make_images.sh OUTPUT_FOLDER
# Writes OUTPUT_FOLDER/skin/{messagebox,zelupdate}/*.png (the archive's images), zelupdate.ico (icon
# group 107) and appico.png (the icon's 48-pixel picture shown inside the window).
set -euo pipefail
out=$1
skin=$out/skin
mkdir -p "$skin/messagebox" "$skin/zelupdate"
accent='#2B7DE9'
accent_dark='#1F63C0'
# No time stamps in the files: the same sources give the same archive.
draw() { local target=$1; shift; convert "$@" -strip -define png:exclude-chunks=date,time "PNG32:$target"; }

# Window panel: a pale header band with an accent line under it, a white body, a thin border. The skin
# stretches it with fixed corners of 20,50,20,10.
draw "$skin/messagebox/warn_panel_bkg.png" -size 60x80 xc:white \
  -fill '#EEF4FD' -draw 'rectangle 0,0 59,39' \
  -fill "$accent" -draw 'rectangle 0,38 59,39' \
  -fill none -stroke '#B7C4D6' -draw 'rectangle 0,0 59,79'

# Close button sprite: normal, hot, pushed, 21 by 20 each.
cross() { echo "line $(($1+7)),6 $(($1+13)),12 line $(($1+13)),6 $(($1+7)),12"; }
draw "$skin/messagebox/close.png" -size 63x20 xc:none \
  -fill '#E81123' -draw 'roundrectangle 22,1 41,18 3,3' \
  -fill '#B50F1D' -draw 'roundrectangle 43,1 62,18 3,3' \
  -stroke '#5A6578' -strokewidth 1.6 -draw "$(cross 0)" \
  -stroke white -draw "$(cross 21)" -draw "$(cross 42)"

# The one button: light with an accent border; hot fills with a pale accent.
draw "$skin/messagebox/bnt1.png" -size 80x24 xc:none \
  -fill '#FBFCFE' -stroke "$accent" -strokewidth 1 -draw 'roundrectangle 0,0 79,23 4,4'
draw "$skin/messagebox/bnt2.png" -size 80x24 xc:none \
  -fill '#DCE9FB' -stroke "$accent_dark" -strokewidth 1 -draw 'roundrectangle 0,0 79,23 4,4'

# Progress track and bar; the bar keeps its round ends through corner='5,2,8,2'.
draw "$skin/zelupdate/bfb.png" -size 230x10 xc:none -fill '#E2E8F0' -draw 'roundrectangle 0,0 229,9 4,4'
draw "$skin/zelupdate/bfb1.png" -size 30x10 xc:none \
  \( -size 30x10 gradient:'#4C97F5'-"$accent_dark" \) \
  \( -size 30x10 xc:none -fill white -draw 'roundrectangle 0,0 29,9 4,4' \) \
  -delete 0 -compose CopyOpacity -composite

# Program icon: an accent tile with a white arrow pointing up, drawn large and scaled down.
draw "$out/appico256.png" -size 256x256 xc:none \
  -fill "$accent" -draw 'roundrectangle 8,8 247,247 48,48' \
  -fill white -draw 'polygon 128,44 206,132 156,132 156,208 100,208 100,132 50,132'
convert "$out/appico256.png" -resize 48x48 -strip -define png:exclude-chunks=date,time "PNG32:$out/appico.png"
convert "$out/appico256.png" -define icon:auto-resize=48,32,16 "$out/zelupdate.ico"

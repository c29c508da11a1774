#!/bin/sh
# Renders the application icon io.github.zelvo_bingo.Zelvo.svg into the PNG sizes
# under icons/<size>x<size>/ that the desktop's icon theme looks for.
# Needs rsvg-convert (Debian package librsvg2-bin) and python3.
# Text chunks and times are dropped from every PNG, so a rerun gives identical files.
set -eu

ID=io.github.zelvo_bingo.Zelvo
cd "$(dirname "$0")"

for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "icons/${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "icons/${size}x${size}/$ID.png" "$ID.svg"
done

python3 - icons/*/"$ID.png" <<'PY'
import struct, sys

DROP = {b'tIME', b'tEXt', b'zTXt', b'iTXt'}  # dates and the writer's notes
for path in sys.argv[1:]:
    with open(path, 'rb') as f:
        data = f.read()
    out, i = [data[:8]], 8
    while i < len(data):
        (n,) = struct.unpack('>I', data[i:i + 4])
        if data[i + 4:i + 8] not in DROP:
            out.append(data[i:i + 12 + n])
        i += 12 + n
    with open(path, 'wb') as f:
        f.write(b''.join(out))
PY

ls -l icons/*/"$ID.png"

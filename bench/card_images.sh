#!/usr/bin/env bash
# Sort runs on card images (exFAT and FAT through FUSE, NTFS through ntfs-3g), as root:
#   bench/card_images.sh BUILD_DIR [FILES] [SIZE_KIB]
# BUILD_DIR holds tests/sorting/sortrun_child (a test build). For each image: FILES files of
# SIZE_KIB KiB copied, then moved, into a new folder by the run; how many arrived, and the time
# against cp -p (then sync -f) and mv of the same files on the same image. Each run is a new
# process, its start included.
set -euo pipefail
build=$1
files=${2:-200}
size=${3:-256}
child=$build/tests/sorting/sortrun_child
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 1; }

work=$(mktemp -d)
loop=""
cleanup() {
  for mounted in "$work"/mnt-*; do mountpoint -q "$mounted" && fusermount -u "$mounted"; done
  [ -n "$loop" ] && losetup -d "$loop"
  rm -rf "$work"
}
trap cleanup EXIT

milliseconds() { date +%s%3N; }
fill() {
  rm -rf "$1" && mkdir -p "$1"
  for i in $(seq -w 1 "$files"); do head -c "${size}K" /dev/urandom >"$1/pick-$i.jpg"; done
  sync -f "$1"
}
measure() {
  local medium=$1 folder=$2 mode start ours theirs placed
  for mode in copy move; do
    fill "$folder/src"
    start=$(milliseconds)
    "$child" "$mode" native "$folder/src" Picks >/dev/null
    ours=$(($(milliseconds) - start))
    placed=$(find "$folder/src/Picks" -type f -name 'pick-*' | wc -l)
    left=$(find "$folder/src/Picks" -type f ! -name 'pick-*' | wc -l)
    fill "$folder/src"
    mkdir "$folder/src/Picks"
    start=$(milliseconds)
    if [ "$mode" = copy ]; then
      # The copies on the medium, as the run reports them.
      cp -p -t "$folder/src/Picks" "$folder"/src/pick-* 2>/dev/null || true
      sync -f "$folder/src/Picks"
    else
      mv -t "$folder/src/Picks" "$folder"/src/pick-*
    fi
    theirs=$(($(milliseconds) - start))
    printf '%s, %s of %d files of %d KiB: %d placed, %d other entries left; %d ms (%s %d ms, ratio %s)\n' \
      "$medium" "$mode" "$files" "$size" "$placed" "$left" "$ours" \
      "$([ "$mode" = copy ] && echo 'cp -p; sync -f' || echo mv)" "$theirs" \
      "$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')"
  done
}

mkdir "$work/mnt-exfat" "$work/mnt-fat" "$work/mnt-ntfs"
truncate -s 1G "$work/exfat.img" "$work/fat.img" "$work/ntfs.img"
mkfs.exfat "$work/exfat.img" >/dev/null
loop=$(losetup -f --show "$work/exfat.img")
mount.exfat-fuse "$loop" "$work/mnt-exfat" >/dev/null 2>&1
measure "exFAT (FUSE)" "$work/mnt-exfat"
mkfs.vfat -F 32 "$work/fat.img" >/dev/null
fusefat -o rw+ "$work/fat.img" "$work/mnt-fat" >/dev/null 2>&1
measure "FAT32 (FUSE)" "$work/mnt-fat"
mkfs.ntfs -F -Q "$work/ntfs.img" >/dev/null 2>&1
ntfs-3g "$work/ntfs.img" "$work/mnt-ntfs" >/dev/null 2>&1
measure "NTFS (ntfs-3g)" "$work/mnt-ntfs"

#!/usr/bin/env bash
# Runs the file-operation test given as the first argument on card images: exFAT and FAT through
# FUSE, as a card reader's card is reached without the kernel's own drivers, and NTFS through
# ntfs-3g. Further arguments go to the test. Exits 77 (skipped) with the reason where the
# machine cannot mount them.
set -uo pipefail
test_binary=$1
shift
test_arguments=("$@")
skip() {
  echo "skipped: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "mounting card images needs root"
[ -c /dev/fuse ] || skip "no /dev/fuse"
for tool in losetup mkfs.exfat mount.exfat-fuse mkfs.vfat fusefat mkfs.ntfs ntfs-3g fusermount; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup installs it)"
done

work=$(mktemp -d)
loop=""
cleanup() {
  for mounted in "$work"/mnt-*; do
    mountpoint -q "$mounted" && fusermount -u "$mounted"
  done
  [ -n "$loop" ] && losetup -d "$loop"
  rm -rf "$work"
}
trap cleanup EXIT

status=0
run_on() {
  local medium=$1 folder=$2
  echo "=== $medium"
  RAPIKO_TEST_MEDIUM_DIR=$folder "$test_binary" "${test_arguments[@]}" >"$work/log" 2>&1 || status=1
  # Three whole logs are long, and a reader of CI's output sees their beginning: everything but the passes
  # and the skips' places, then what failed once more at the end.
  grep -v -E '^(PASS   :|   Loc: )' "$work/log"
  grep -A2 -E '^(FAIL!|QFATAL)' "$work/log" | sed "s/^/$medium: /" >>"$work/failures"
}

mkdir "$work/mnt-exfat" "$work/mnt-fat" "$work/mnt-ntfs"
truncate -s 512M "$work/exfat.img" "$work/fat.img" "$work/ntfs.img"

mkfs.exfat "$work/exfat.img" >/dev/null || skip "mkfs.exfat failed"
loop=$(losetup -f --show "$work/exfat.img") || skip "no free loop device"
mount.exfat-fuse "$loop" "$work/mnt-exfat" >/dev/null 2>&1 || skip "cannot mount an exFAT image here"
run_on "exFAT (FUSE)" "$work/mnt-exfat"

mkfs.vfat -F 32 "$work/fat.img" >/dev/null || skip "mkfs.vfat failed"
fusefat -o rw+ "$work/fat.img" "$work/mnt-fat" >/dev/null 2>&1 || skip "cannot mount a FAT image here"
run_on "FAT32 (FUSE)" "$work/mnt-fat"

mkfs.ntfs -F -Q "$work/ntfs.img" >/dev/null 2>&1 || skip "mkfs.ntfs failed"
ntfs-3g "$work/ntfs.img" "$work/mnt-ntfs" >/dev/null 2>&1 || skip "cannot mount an NTFS image here"
run_on "NTFS (ntfs-3g)" "$work/mnt-ntfs"

[ -s "$work/failures" ] && cat "$work/failures"
exit $status

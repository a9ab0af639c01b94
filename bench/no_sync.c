/* LD_PRELOAD=libfof2_no_sync.so CMD: CMD's syncs return at once, as if the disk had been written,
 * to show what a command's own work costs apart from waiting for the disk. Benchmarks only. */
#include <unistd.h>

int syncfs(int fd) {
  (void)fd;
  return 0;
}

int fsync(int fd) {
  (void)fd;
  return 0;
}

int fdatasync(int fd) {
  (void)fd;
  return 0;
}

/* The I/O floor of the monthly median builder: the same opens and reads, single-threaded, with
 * no work on the bytes. Per year it reads the whole index file, then tries every day's record
 * file (as the builder does, so missing days cost their failed open) and reads its 2512 bytes. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { FIRST_YEAR = 1948, LAST_YEAR = 2023, RECORD_SIZE = 2512 };

static int days_in_month(int year, int month) {
  static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && year % 4 == 0 ? 29 : lengths[month - 1];
}

/* Reads the file whole into buf (at most size bytes); -1 when it cannot be opened. */
static long read_file(const char* path, unsigned char* buf, size_t size) {
  int fd = open(path, O_RDONLY);
  if (fd < 0) return -1;
  size_t got = 0;
  while (got < size) {
    ssize_t n = read(fd, buf + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += (size_t)n;
  }
  close(fd);
  return (long)got;
}

static const char* root_from(const char* name, const char* fallback) {
  const char* value = getenv(name);
  return value && *value ? value : fallback;
}

int main(int argc, char** argv) {
  (void)argv;
  if (argc > 1) {
    fputs(
        "usage: fof2_io_floor\n"
        "Reads the archive below FOF2TREND_DRIVE_F and FOF2TREND_DRIVE_D the way the monthly\n"
        "median builder opens it, without computing anything, and prints what it read.\n",
        stderr);
    return 2;
  }
  const char* drive_f = root_from("FOF2TREND_DRIVE_F", "/mnt/f");
  const char* drive_d = root_from("FOF2TREND_DRIVE_D", "/mnt/d");
  static unsigned char index_buf[1 << 20];
  unsigned char record[RECORD_SIZE];
  char path[4096];
  long records = 0, missing = 0, index_files = 0, bytes = 0;
  unsigned long checksum = 0;
  for (int year = FIRST_YEAR; year <= LAST_YEAR; ++year) {
    snprintf(path, sizeof path, "%s/2024/zelvar.v53/ggf/gfz/gfz_%d.dat", drive_d, year);
    long n = read_file(path, index_buf, sizeof index_buf);
    if (n < 0) continue; /* the builder skips a year without its index file */
    ++index_files;
    bytes += n;
    checksum += index_buf[n / 2];
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= days_in_month(year, month); ++day) {
        snprintf(path, sizeof path, "%s/d-disk/dbi/%d/%d%02d%02d.dbi", drive_f, year, year, month,
                 day);
        n = read_file(path, record, sizeof record);
        if (n < 0) {
          ++missing;
          continue;
        }
        ++records;
        bytes += n;
        /* touch the fof2 bytes so the reads cannot be optimised away */
        if (n >= 1664) checksum += (unsigned long)record[1654] * 31u + record[1662];
      }
    }
  }
  printf("%ld index files, %ld record files, %ld days without a record, %ld bytes, checksum %lu\n",
         index_files, records, missing, bytes, checksum);
  return records > 0 ? 0 : 1;
}

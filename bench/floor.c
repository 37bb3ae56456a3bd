/* The floor of a run: a static program that reads its standard input to the end,
 * writes the bytes another program wrote to its standard output, and writes the
 * same files with the same bytes, each through a temporary file and a rename. Its
 * time is the least any program doing that work can take. The bytes come from
 * floor_data.h, which bench/report.py generates from a run of the program:
 *
 *   static const char transcript[]; static const unsigned long transcriptSize;
 *   static const struct FloorFile { const char* name; const char* bytes;
 *                                   unsigned long size; } files[]; fileCount
 */
#include <stdlib.h>
#include <stdio.h>
#include <unistd.h>

struct FloorFile {
  const char* name;
  const char* bytes;
  unsigned long size;
};

#include FLOOR_DATA

static int writeAll(int fd, const char* bytes, unsigned long size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return -1;
    bytes += n;
    size -= (unsigned long)n;
  }
  return 0;
}

int main(void) {
  char buffer[4096];
  while (read(0, buffer, sizeof buffer) > 0) {
  }
  if (writeAll(1, transcript, transcriptSize) != 0) return 3;
  for (unsigned long i = 0; i < fileCount; ++i) {
    char name[] = ".floor-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0 || writeAll(fd, files[i].bytes, files[i].size) != 0 || close(fd) != 0) return 3;
    if (rename(name, files[i].name) != 0) return 3;
  }
  return 0;
}

// Entry point: the window without arguments, a batch command otherwise.
#include <cstdio>

int main() {
  std::puts("fof2trend: not built yet");
  return 0;
}

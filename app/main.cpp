// kalvix: the launcher. Its own options come first, then the program's.
#include <cstdio>

int main() {
    std::puts("kalvix: not built yet");
    return 0;
}

#include <cstdio>

int main()
{
    std::printf("mergefire %s\n", MF_VERSION);
    return 0;
}

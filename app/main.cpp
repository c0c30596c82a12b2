// ostrelfane: the game.
#include <cstdio>

int main()
{
    std::puts("ostrelfane");
    return 0;
}

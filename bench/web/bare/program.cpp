// The floor under the game's program: a C++ program that does nothing but
// tell the bare page it has started, linked the way the game's is
// (bench/web/run.sh). What the game's start costs beyond this one's is the
// game's own work, not the runtime's.
#include <emscripten/val.h>

int main()
{
    emscripten::val::global("bareProgramStarted")();
    return 0;
}

// Preloaded into the game to stand for a system that refuses every new
// thread (a limit on processes or on memory): each pthread_create fails as
// it would there.
#include <pthread.h>

#include <cerrno>

extern "C" int pthread_create(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *)
{
    return EAGAIN;
}

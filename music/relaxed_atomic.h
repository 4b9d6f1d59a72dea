// relaxed_atomic.h: relaxed atomic loads and stores of a plain field that two threads share
// (the position records), as std::atomic_ref would do; the compilers' builtins also serve the
// browser's C++ library, which has no atomic_ref.
#pragma once

namespace kelpplay {

template <typename T> T relaxedLoad(const T& field)
{
    return __atomic_load_n(&field, __ATOMIC_RELAXED);
}

template <typename T> void relaxedStore(T& field, T value)
{
    __atomic_store_n(&field, value, __ATOMIC_RELAXED);
}

} // namespace kelpplay

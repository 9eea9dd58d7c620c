// The Windows benchmarks' wall clock.
#pragma once

#include <windows.h>

// Milliseconds between two QueryPerformanceCounter readings.
inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / frequency.QuadPart;
}

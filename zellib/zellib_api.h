// Export switch of ZelLib. The Windows build ships the library as ZelLib.dll; its classes are exported
// whole so the client links against them like any C++ class. Nothing that crosses this boundary throws:
// errors come back as return values and error texts.
#pragma once

#if defined(_WIN32)
#if defined(ZELLIB_BUILDING)
#define ZELLIB_API __declspec(dllexport)
#else
#define ZELLIB_API __declspec(dllimport)
#endif
#else
#define ZELLIB_API __attribute__((visibility("default")))
#endif

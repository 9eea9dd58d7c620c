// The windows' handlers that the toolkit calls (skin name, initialisation, final message) let no exception
// of their own kind out: each one leaves as a std::runtime_error naming the handler, so that a crash
// report says where it happened.
#pragma once

#include <stdexcept>
#include <utility>

// Runs `body` and returns what it returns; any exception it throws becomes std::runtime_error(where).
template <typename Body>
decltype(auto) RunNamingFailures(const char* where, Body&& body)
{
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        throw std::runtime_error(where);
    }
}

// What the fakes share: reading the test's instructions from, and recording what they saw into, files in
// their current folder.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ReadLines(const char* file);
void AppendLine(const char* file, const std::string& line);
// The program's command line as UTF-8, so tests can compare it byte for byte.
std::string CommandLineUtf8();

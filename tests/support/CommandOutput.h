#pragma once
// Runs a shell command as a test would run the program by hand, and gives back
// what it printed on standard output.
#include <array>
#include <cstdio>
#include <string>

// Standard output of `command`; `status` gets its exit status as pclose reports it.
inline std::string CommandOutput(const std::string& command, int& status) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    status = ::pclose(pipe);
    return out;
}

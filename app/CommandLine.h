#pragma once
// What the command line asks for. The program takes --scale F, --help and
// --version and nothing else; every answer and refusal is in Japanese and
// is found without a display.

#include <string>
#include <vector>

namespace zu {

struct CommandLine {
    enum class Then { Start, Exit } then = Then::Start;
    double scale = 1;      // for Start
    bool scaleAsked = false;
    int status = 0;        // for Exit: 0 after --help or --version, 2 after a refusal
    std::string out, err;  // what to print before the exit
};

CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const std::string& version);

// The usage text of --help.
std::string Usage();

}  // namespace zu

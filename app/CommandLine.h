#pragma once
// What the command line asks for. The program takes --scale F,
// --page-address URL, --help, --version and one link to open, and nothing
// else; every answer and refusal is in Japanese and is found without a
// display.

#include <string>
#include <vector>

namespace zu {

struct CommandLine {
    enum class Then { Start, Exit } then = Then::Start;
    double scale = 1;      // for Start
    bool scaleAsked = false;
    std::string link;         // to open at the start, "" for none
    std::string pageAddress;  // where 共有's links point, "" for the program's own zuhyoro:
    int status = 0;        // for Exit: 0 after --help or --version, 2 after a refusal
    std::string out, err;  // what to print before the exit
};

// `pageAddress` is the environment's (ZUHYORO_PAGE_ADDRESS), which
// --page-address replaces.
CommandLine ReadCommandLine(const std::vector<std::string>& arguments, const std::string& version,
                            const std::string& pageAddress = "");

// The usage text of --help.
std::string Usage();

}  // namespace zu

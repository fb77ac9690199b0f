// Runs an altiq-fly command line from the tests and captures its output and exit status.
#pragma once

#include <string>

namespace altiq::testing {

struct CommandResult {
    int status = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// `arguments` is appended to the path of the built executable `program` and run by the shell.
CommandResult run_program(const std::string& program, const std::string& arguments);

}  // namespace altiq::testing

// The entry point of marbeta-font: hands the command line to the verbs.
#include <iostream>
#include <string>
#include <vector>

#include "fonttool/exit_status.h"
#include "fonttool/file_io.h"
#include "fonttool/verbs.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = fonttool::run_marbeta_font(args, std::cout, std::cerr);
    // What the verb printed must have arrived (a full disk, a closed pipe);
    // a verb that failed has told its own error.
    std::cout.flush();
    if (!std::cout && status == fonttool::exit_success) {
        fonttool::report_file_error(std::cerr, "standard output", "cannot be written");
        return fonttool::exit_file_failed;
    }
    return status;
}

// The entry point of marbeta-font: hands the command line to the verbs.
#include <iostream>
#include <string>
#include <vector>

#include "fonttool/verbs.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = fonttool::run_marbeta_font(args, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? status : 1;
}

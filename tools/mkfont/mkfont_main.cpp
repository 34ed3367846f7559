#include "mkfont/mkfont_run.h"

#include <iostream>

int main(int argc, char** argv) {
    return tessavue::mkfont::runMkfont({argv + 1, argv + argc}, std::cout, std::cerr);
}

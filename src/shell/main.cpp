#include "run_tessavue.h"

int main(int argc, char* argv[]) {
    return RunTessavue(argc, argv);
}

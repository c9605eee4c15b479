// The `cashier` program: the game and its developer tools, one subcommand each.
#include "app/Command.h"

int main(int argc, char** argv) {
    return app::RunCommandLine("Cashier: a casual shop-counter game and its developer tools", argc,
                               argv);
}

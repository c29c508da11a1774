/*
 * Hands the command line to runApplication and returns its exit code.
 */
#include "app/app_win.h"

int main(int argc, char *argv[])
{
    return zelvo::runApplication(argc, argv);
}

#include "programm.h"

int main(int argc, char *argv[])
{
    return programm(argc, argv);
}

/*
 * Process entry point; runApp's result becomes the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return lollan::runApp(argc, argv); }

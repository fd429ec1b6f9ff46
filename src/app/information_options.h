// "--version" and "--help": the two options that answer on standard output
// and end the program instead of running it. Either dash form is accepted,
// as for XScreenSaver's options.
#pragma once

#include <optional>
#include <string>

// The text to print when the command line asks for the version or for help
// (whichever comes first), or nothing when it asks for neither.
std::optional<std::string> readInformationRequest(int argc, const char* const* argv);

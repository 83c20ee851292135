// The process's command line and standard streams at the system's edge: the
// program works in UTF-8 whatever the system hands over or shows. Used by
// the command-line tools' main().
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The arguments, argv[0] first, as UTF-8. On Windows they are taken from the
// UTF-16 command line, since argv has been through the ANSI code page.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

// Makes std::cout and std::cerr show UTF-8 text in a Windows console (as
// UTF-16), so Chinese reads in any console code page. Redirected to a file
// or a pipe they keep writing the UTF-8 bytes. Elsewhere it does nothing.
void ShowUtf8InConsole();

// How many leading bytes of `text` end on a whole UTF-8 sequence: a
// console write must not split a character across two writes.
std::size_t WholeUtf8Length(std::string_view text);

// The program's own strings, available before any language file is loaded, and the
// formatting of language texts that take one argument.
#pragma once

#include <string>

// Program strings: 3 (language file name the program expects for English), 4 (product name),
// 122 (document template), 34830 (default model name), 57344 (application title and profile
// key). Any other number answers "".
std::string TexteProgramme(unsigned numero);

// The language text with its first "%s" replaced by the argument (other '%' stay as they
// are: the text is never used as a printf format). A text without "%s" is returned unchanged.
std::string TexteFormate(unsigned numero, const std::string& argument);
std::string RemplacerArgument(const std::string& modele, const std::string& argument);

#pragma once
// Playtest scripts: one command a line, '#' starts a comment, texts in double quotes.
#include <string>
#include <vector>

struct ScriptLine {
    int number;                      ///< 1-based line in the file.
    std::vector<std::string> words;  ///< The command, then its arguments (quotes removed).
};

/// Splits a script into lines of words; false with `error` ("line N: ...") on an unclosed quote.
bool parseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error);

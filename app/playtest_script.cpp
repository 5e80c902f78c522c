/*
 * Splits script text into numbered lines of words, walking each line once with a single index.
 * Blanks separate words and quotes keep them inside one. Lines that hold no words yield nothing
 * but still count towards the line numbers.
 */
#include "app/playtest_script.h"

#include <sstream>

// Appends to `lines` without clearing it, so after an error it still holds the lines before the
// bad one.
bool parseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        ScriptLine line{number, {}};
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                // Reached only where a word would start: `a#b` stays one word, while `a #b` ends
                // after `a`.
                break;
            } else if (c == '"') {
                // A quoted text; \" and \\ stand for themselves.
                std::string word;
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    if (raw[i] == '\\' && i + 1 < raw.size() &&
                        (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
                        word += raw[i + 1];
                        i += 2;
                    } else if (raw[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    } else {
                        word += raw[i++];
                    }
                }
                if (!closed) {
                    error =
                        "line " + std::to_string(number) + ": a text is missing its closing quote";
                    return false;
                }
                // Pushed even when empty, so `""` still counts as an argument.
                line.words.push_back(word);
            } else {
                size_t start = i;
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r')
                    ++i;
                line.words.push_back(raw.substr(start, i - start));
            }
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
    }
    return true;
}

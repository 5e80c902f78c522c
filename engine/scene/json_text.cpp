#include "engine/scene/json_text.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// [SECTION] parsing

// The parser's own message of a fault is cut here; past its fixed texts it only quotes input.
constexpr size_t kMaxMessage = 4 * kMaxExcerpt;

// Builds the tree from the parser's events, as nlohmann's own DOM parser does, and keeps the
// JSON path of the value being read, so that any fault can say where it is.
class TreeBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit TreeBuilder(const std::string& text) : text_(text) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool key(string_t& k) override {
        open_.back().key = std::move(k);
        open_.back().keyRead = true;
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string& token,
                     const Json::exception& e) override {
        notePath();
        // 406: the lexer read a number a double cannot hold (1e400); its message has no place.
        if (e.id == 406) {
            fault_ = "a number beyond a double's range, " + excerptText(token) + ", at " +
                     lineAndColumn(position);
            return false;
        }
        std::string what = e.what();  // "[json.exception.parse_error.101] parse error at ..."
        if (size_t end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
        // The message quotes the last token read, which can be a whole long string.
        if (size_t at = token.size() > kMaxExcerpt ? what.find(token) : std::string::npos;
            at != std::string::npos)
            what.replace(at, token.size(), excerptText(token));
        fault_ = "malformed JSON: " + what.substr(0, kMaxMessage);
        return false;
    }

    Json& root() { return root_; }
    /// "PATH: what was wrong", once parsing stopped.
    std::string fault() const { return (path_.empty() ? "/" : path_) + ": " + fault_; }

private:
    struct Open {
        Json* value;
        std::string key;       ///< Objects: the key whose value is being read.
        bool keyRead = false;  ///< Objects: a key was read and its value not yet finished.
    };

    // Where the next value goes: the root, the end of the open array, or the open key.
    Json& slot() {
        if (open_.empty()) return root_;
        Open& o = open_.back();
        if (o.value->is_array()) {
            o.value->push_back(nullptr);
            return o.value->back();
        }
        return (*o.value)[o.key];
    }
    template <class V>
    bool put(V&& v) {
        slot() = std::forward<V>(v);
        finished();
        return true;
    }
    bool open(Json empty) {
        if (int(open_.size()) >= kMaxJsonDepth) {
            notePath();
            fault_ = "nested deeper than " + std::to_string(kMaxJsonDepth) + " arrays and objects";
            return false;
        }
        Json& v = slot();
        v = std::move(empty);
        open_.push_back({&v});
        return true;
    }
    bool close() {
        open_.pop_back();
        finished();
        return true;
    }
    void finished() {
        if (!open_.empty()) open_.back().keyRead = false;
    }
    // The path of the value being read when parsing stopped. An open array's last element is
    // the value being read when it is itself open, else the next one.
    void notePath() {
        path_.clear();
        for (size_t i = 0; i < open_.size(); ++i) {
            const Open& o = open_[i];
            if (o.value->is_array())
                path_ += "/" + std::to_string(o.value->size() - (i + 1 < open_.size() ? 1 : 0));
            else if (o.keyRead)
                path_ += "/" + excerptText(o.key);
        }
    }
    std::string lineAndColumn(size_t position) const {
        const size_t end = std::min(position, text_.size());
        const auto line = std::count(text_.begin(), text_.begin() + long(end), '\n') + 1;
        const size_t lineStart = text_.rfind('\n', end == 0 ? 0 : end - 1);
        const size_t column = lineStart == std::string::npos ? end : end - lineStart - 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    const std::string& text_;
    Json root_;
    std::vector<Open> open_;
    std::string path_, fault_;
};

// [SECTION] excerpts

// Cuts `s` to kMaxExcerpt bytes at a character boundary, marking the cut.
void cut(std::string& s) {
    if (s.size() <= kMaxExcerpt) return;
    size_t end = kMaxExcerpt - 3;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;  // not inside a UTF-8 sequence
    s.resize(end);
    s += "...";
}

// Appends the value's compact JSON until the excerpt is long enough to be cut.
void write(const Json& j, std::string& out) {
    if (out.size() > kMaxExcerpt) return;
    auto text = [](const std::string& s) {
        // Only as much of a long string as can show; a cut character is dropped.
        return Json(s.substr(0, kMaxExcerpt + 1))
            .dump(-1, ' ', false, Json::error_handler_t::ignore);
    };
    if (j.is_array()) {
        out += '[';
        for (size_t i = 0; i < j.size() && out.size() <= kMaxExcerpt; ++i) {
            if (i) out += ',';
            write(j[i], out);
        }
        out += ']';
    } else if (j.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= kMaxExcerpt; ++it) {
            if (!first) out += ',';
            first = false;
            out += text(it.key()) + ':';
            write(it.value(), out);
        }
        out += '}';
    } else if (j.is_string()) {
        out += text(j.get_ref<const std::string&>());
    } else {
        out += j.dump();
    }
}

}  // namespace

bool parseJson(const std::string& text, const std::string& file, Json& doc, std::string& error) {
    TreeBuilder builder(text);
    if (Json::sax_parse(text, &builder)) {
        doc = std::move(builder.root());
        return true;
    }
    error = file + ": " + builder.fault();
    return false;
}

std::string excerpt(const Json& value) {
    std::string out;
    write(value, out);
    cut(out);
    return out;
}

std::string excerptText(std::string_view text) {
    std::string out(text.substr(0, kMaxExcerpt + 1));
    cut(out);
    return out;
}

}  // namespace engine

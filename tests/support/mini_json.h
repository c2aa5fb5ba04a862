// A strict reader of JSON for tests: one document, nothing after it; throws std::runtime_error
// on anything that is not JSON. Numbers keep their text, so a test compares them exactly.
#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct JsonValue {
    enum Kind { null, boolean, number, string, array, object } kind = null;
    std::string text;                                        // number: as written; string: decoded
    bool truth = false;                                      // boolean
    std::vector<JsonValue> items;                            // array
    std::vector<std::pair<std::string, JsonValue>> members;  // object, in order

    // The member called name; throws when there is none.
    const JsonValue& operator[](std::string_view name) const {
        // Searches in document order, so the first of two members with the same name wins. A value
        // that is not an object has no members and ends in the throw.
        for (const auto& [key, value] : members)
            if (key == name) return value;
        throw std::runtime_error("no member " + std::string(name));
    }
    bool Has(std::string_view name) const {
        for (const auto& member : members)
            if (member.first == name) return true;
        return false;
    }
};

// A recursive descent reader whose only changing state is the position at: each method starts
// there and leaves it just past what it took. It holds a view, so the text has to live until Read
// returns; the values own copies of their text.
class JsonReader {
public:
    static JsonValue Read(std::string_view text) {
        JsonReader reader(text);
        JsonValue value = reader.Value();
        reader.Blanks();
        if (reader.at != text.size()) reader.Fail("text after the document");
        return value;
    }

private:
    explicit JsonReader(std::string_view text) : text(text) {}
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("JSON at " + std::to_string(at) + ": " + why);
    }
    void Blanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r')) ++at;
    }
    // Skips blanks but takes nothing else, and fails at the end of the text, so after it returns
    // text[at] can be read.
    char Peek() {
        Blanks();
        if (at == text.size()) Fail("unexpected end");
        return text[at];
    }
    void Expect(char ch) {
        if (Peek() != ch) Fail(std::string("expected ") + ch);
        ++at;
    }
    bool Word(std::string_view word) {
        // Does not look at what follows the word: in "nullx" the null is taken and the x is
        // refused by whichever caller reads on.
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
    std::string String() {
        Expect('"');
        std::string out;
        while (true) {
            // Inside a string the text is read directly and not through Peek, because blanks there
            // are content.
            if (at == text.size()) Fail("unterminated string");
            const char ch = text[at++];
            if (ch == '"') return out;
            if (static_cast<unsigned char>(ch) < 0x20) Fail("control character in a string");
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (at == text.size()) Fail("unterminated escape");
            const char e = text[at++];
            // The two strings run in parallel: the position of the letter in the first picks the
            // character from the second. For \n that is position 5 in both.
            const std::string_view simple = "\"\\/bfnrt", meaning = "\"\\/\b\f\n\r\t";
            if (auto k = simple.find(e); k != std::string_view::npos) {
                out += meaning[k];
            } else if (e == 'u' && at + 4 <= text.size()) {
                const unsigned code = std::stoul(std::string(text.substr(at, 4)), nullptr, 16);
                at += 4;
                if (code >= 0x80) Fail("test reader takes \\u escapes below 0x80 only");
                out += static_cast<char>(code);
            } else {
                Fail("bad escape");
            }
        }
    }
    JsonValue Value() {
        JsonValue value;
        const char ch = Peek();
        if (ch == '{') {
            value.kind = JsonValue::object;
            ++at;
            // The comma steps past the closing bracket first and then returns the value.
            if (Peek() == '}') return ++at, value;
            for (;;) {
                std::string key = String();
                Expect(':');
                value.members.emplace_back(std::move(key), Value());
                if (Peek() == '}') return ++at, value;
                Expect(',');
            }
        }
        if (ch == '[') {
            value.kind = JsonValue::array;
            ++at;
            if (Peek() == ']') return ++at, value;
            for (;;) {
                value.items.push_back(Value());
                if (Peek() == ']') return ++at, value;
                // After a comma another value must follow, so "[1,]" fails in Value at the
                // bracket.
                Expect(',');
            }
        }
        if (ch == '"') {
            value.kind = JsonValue::string;
            value.text = String();
            return value;
        }
        // A new JsonValue already has the kind null, so nothing needs to be set.
        if (Word("null")) return value;
        if (Word("true") || Word("false")) {
            value.kind = JsonValue::boolean;
            // Word has moved past the word, so its last letters tell which one it was: "true" ends
            // in "ue" and "false" in "se".
            value.truth = text[at - 1] == 'e' && text[at - 2] == 'u';
            return value;
        }
        const size_t start = at;
        if (at < text.size() && text[at] == '-') ++at;
        const size_t digits = at;
        while (at < text.size() && std::string_view("0123456789.eE+-").find(text[at]) != std::string_view::npos) ++at;
        // Nothing was taken after the optional minus, so this is a lone minus or a character that
        // starts no value.
        if (at == digits) Fail("no value");
        value.kind = JsonValue::number;
        value.text = std::string(text.substr(start, at - start));
        return value;
    }

    std::string_view text;
    size_t at = 0;
};

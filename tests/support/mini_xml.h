// A strict reader of the XML the program writes, for tests: a declaration or an HTML document
// type, one root element, elements with quoted attributes, text with the five entities; throws
// std::runtime_error on anything else (a tag not closed, a stray "<" or "&", two roots).
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The tree is held by value: each element owns its children, so the pointers FindAll hands out
// stay valid only while the tree they point into is alive and unchanged. text joins the pieces
// around the children: `<p>a<b>c</b>d</p>` gives "ad" for p and "c" for b.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string text;  // the element's own text, entities decoded

    // Every element below this one (at any depth) called name, with attr == value when given.
    std::vector<const XmlElement*> FindAll(std::string_view tag, std::string_view attr = {},
                                           std::string_view value = {}) const {
        std::vector<const XmlElement*> found;
        for (const XmlElement& child : children) {
            auto a = child.attributes.find(std::string(attr));
            // With attr empty the name alone decides. With attr given and value left out, only an
            // attribute that is present and empty matches, not any value.
            if (child.name == tag && (attr.empty() || (a != child.attributes.end() && a->second == value)))
                found.push_back(&child);
            // Adding a child before what lies below it keeps the result in document order.
            for (const XmlElement* below : child.FindAll(tag, attr, value)) found.push_back(below);
        }
        return found;
    }
};

// Recursive descent over one cursor, at, which the parsing methods move forward and never back.
// The reader only views the caller's text, while the returned tree owns its strings.
class XmlReader {
public:
    static XmlElement Read(std::string_view text) {
        XmlReader reader(text);
        reader.Blanks();
        // substr shortens near the end instead of throwing, so an input of fewer than five
        // characters simply doesn't match. What stands inside the declaration is skipped unread.
        if (reader.text.substr(reader.at, 5) == "<?xml") {
            const size_t end = text.find("?>", reader.at);
            if (end == std::string_view::npos) reader.Fail("declaration not closed");
            reader.at = end + 2;
        }
        reader.Blanks();
        // An HTML page's document type, before its root.
        if (reader.text.substr(reader.at, 9) == "<!DOCTYPE") {
            const size_t end = text.find('>', reader.at);
            if (end == std::string_view::npos) reader.Fail("document type not closed");
            reader.at = end + 1;
            reader.Blanks();
        }
        XmlElement root = reader.Element();
        reader.Blanks();
        if (reader.at != text.size()) reader.Fail("text after the root element");
        return root;
    }

private:
    explicit XmlReader(std::string_view text) : text(text) {}
    // The position is a byte offset counted from 0. Being noreturn, it lets callers carry on below
    // a failed check without an else.
    [[noreturn]] void Fail(const std::string& why) const {
        throw std::runtime_error("XML at " + std::to_string(at) + ": " + why);
    }
    void Blanks() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r')) ++at;
    }
    static bool NameChar(char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
               ch == '_' || ch == ':' || ch == '.';
    }
    std::string Name() {
        const size_t start = at;
        while (at < text.size() && NameChar(text[at])) ++at;
        if (at == start) Fail("no name");
        return std::string(text.substr(start, at - start));
    }
    // Text up to stop, with its entities decoded; "<" and a bare "&" are errors.
    std::string Text(char stop) {
        // Returns with the cursor on stop, or at the end of the input when stop never comes;
        // callers must tell the two apart before stepping on.
        std::string out;
        while (at < text.size() && text[at] != stop) {
            const char ch = text[at];
            // Reached only for attribute values: when stop is "<" itself, the loop has already
            // ended.
            if (ch == '<') Fail("\"<\" in text");
            if (ch != '&') {
                out += ch;
                ++at;
                continue;
            }
            // For `&lt;` with "&" at 4, end is 7 and the entity is the 2 characters from 5, "lt";
            // reading resumes at 8. Numeric references such as `&#65;` fail as unknown.
            const size_t end = text.find(';', at);
            if (end == std::string_view::npos) Fail("\"&\" without \";\"");
            const std::string_view entity = text.substr(at + 1, end - at - 1);
            const std::map<std::string_view, char> known = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            auto found = known.find(entity);
            if (found == known.end()) Fail("unknown entity " + std::string(entity));
            out += found->second;
            at = end + 1;
        }
        return out;
    }
    XmlElement Element() {
        // The cursor must be on "<". Comments and CDATA sections fail in Name, since "!" can't be
        // in a name.
        if (at >= text.size() || text[at] != '<') Fail("expected an element");
        ++at;
        XmlElement element;
        element.name = Name();
        for (;;) {
            Blanks();
            if (at >= text.size()) Fail("tag not closed");
            if (text.substr(at, 2) == "/>") {
                at += 2;
                return element;
            }
            if (text[at] == '>') {
                ++at;
                break;
            }
            std::string attr = Name();
            // Checked before the value is stored, since the assignment below would silently
            // replace the first one.
            if (element.attributes.count(attr)) Fail("attribute twice: " + attr);
            Blanks();
            if (at >= text.size() || text[at] != '=') Fail("attribute without value");
            ++at;
            Blanks();
            if (at >= text.size() || text[at] != '"') Fail("attribute value not quoted");
            ++at;
            element.attributes[attr] = Text('"');
            if (at >= text.size()) Fail("attribute value not closed");
            ++at;
        }
        for (;;) {
            // Appends, because the text comes in pieces, one before each child and one before the
            // closing tag.
            element.text += Text('<');
            if (at >= text.size()) Fail("element " + element.name + " not closed");
            // Must come before the recursive call, which would take "</" for a child without a
            // name.
            if (text.substr(at, 2) == "</") {
                at += 2;
                if (Name() != element.name) Fail("closing tag of another element");
                Blanks();
                if (at >= text.size() || text[at] != '>') Fail("closing tag not closed");
                ++at;
                return element;
            }
            element.children.push_back(Element());
        }
    }

    std::string_view text;
    // Never passes text.size(): each step follows a bounds check, a match or a successful find, so
    // substr(at, ...) can't throw.
    size_t at = 0;
};

/*
 * Builds a tree of XmlElement from a text by recursive descent, and escapes text for writing back.
 * ParseXml runs one Reader, whose methods share a cursor and a line count; each starts on the
 * construct it reads and leaves the cursor just past it. Document deals with what surrounds the
 * root, Element reads a start tag through Attribute and passes the rest to Content, and Content
 * calls Element again for each child. A fault in the text throws XmlError with the current line,
 * so a caller never gets part of a tree.
 */
#include "xmltext.h"

#include "errortext.h"

#include <cstdint>

// The pointer leads into this element's own vector, so it goes stale when an attribute is added or
// the element is destroyed.
const std::string* XmlElement::Attribute(std::string_view wanted) const {
    for (const auto& [key, value] : attributes)
        if (key == wanted) return &value;
    return nullptr;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Every byte from 0x80 up counts as a name character, so UTF-8 names pass whole without being
// decoded. The cast matters where char is signed: such bytes would be negative and the comparison
// would fail.
bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Appends one code point as one to four bytes: 0xE8 gives 0xC0|3 and 0x80|0x28, that is C3 A8.
// Reference has already refused surrogates and anything above 0x10FFFF, so four bytes suffice.
void PutUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Holds a view of the text, which must outlive it, and reads it once: the cursor is never put
// back.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) i_ = 3;
    }

    XmlElement Document() {
        Misc();
        if (AtEnd() || Peek() != '<') Fail("atteso un elemento XML");
        // Accepted once and only before the root; a second one reaches Element, where '!' fails as
        // a name.
        if (Starts("<!DOCTYPE")) {
            Doctype();
            Misc();
        }
        if (AtEnd() || Peek() != '<') Fail("atteso un elemento XML");
        XmlElement root = Element(1);
        Misc();
        if (!AtEnd()) Fail("testo dopo la fine dell'elemento \u00AB" + Excerpt(root.name) + "\u00BB");
        return root;
    }

private:
    // The line is the cursor's when the fault is found. SkipPast fails before moving, so an
    // endless comment is reported where it opens.
    [[noreturn]] void Fail(const std::string& why) const { throw XmlError("riga " + std::to_string(line_) + ": " + why); }

    bool AtEnd() const { return i_ >= text_.size(); }
    // Has no bounds check: callers test AtEnd first.
    char Peek() const { return text_[i_]; }
    bool Starts(std::string_view s) const { return text_.substr(i_).starts_with(s); }
    // Every move after the constructor goes through here, since this is where line breaks are
    // counted. It stops at the end of the text, which keeps the substr in Starts within range.
    void Advance(std::size_t n = 1) {
        for (; n > 0 && i_ < text_.size(); --n)
            if (text_[i_++] == '\n') ++line_;
    }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) Advance();
    }
    // Past `end`, which must come.
    void SkipPast(std::string_view end, const char* what) {
        const std::size_t at = text_.find(end, i_);
        if (at == std::string_view::npos) Fail(std::string(what) + " senza fine");
        Advance(at + end.size() - i_);
    }

    // Blanks, comments and processing instructions.
    void Misc() {
        // An XML declaration is skipped like any processing instruction, so the encoding it names
        // has no effect.
        for (;;) {
            SkipBlanks();
            if (Starts("<!--"))
                SkipPast("-->", "commento");
            else if (Starts("<?"))
                SkipPast("?>", "istruzione di elaborazione");
            else
                return;
        }
    }

    void Doctype() {
        // Whichever comes first decides: '[' opens an internal DTD and is refused, so no document
        // can define entities of its own. An external DTD's name is passed over and nothing is
        // loaded.
        const std::size_t at = text_.find_first_of("[>", i_);
        if (at == std::string_view::npos) Fail("dichiarazione DOCTYPE senza fine");
        if (text_[at] == '[') Fail("una DTD interna non \u00E8 ammessa");
        Advance(at + 1 - i_);
    }

    std::string Name() {
        if (AtEnd() || !IsNameStart(Peek())) Fail("atteso un nome");
        const std::size_t start = i_;
        while (!AtEnd() && IsNameChar(Peek())) Advance();
        return std::string(text_.substr(start, i_ - start));
    }

    // An entity or character reference at '&', replaced into `out`.
    void Reference(std::string& out) {
        // Looked for within the longest reference only: a text of '&' alone is read in one pass.
        const std::size_t near = text_.substr(i_, 13).find(';');
        if (near == std::string_view::npos) Fail("\u00AB&\u00BB non seguito da un'entit\u00E0");
        const std::size_t semi = i_ + near;
        const std::string_view name = text_.substr(i_ + 1, semi - i_ - 1);
        static constexpr std::pair<std::string_view, char> named[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool found = false;
        for (const auto& [key, c] : named)
            if (name == key) {
                out += c;
                found = true;
            }
        if (!found) {
            if (!name.starts_with('#') || name.size() < 2) Fail("entit\u00E0 sconosciuta \u00AB" + Excerpt(std::string(name)) + "\u00BB");
            // Only a small x marks hexadecimal; in "&#X41;" the X is refused as a digit.
            const bool hex = name[1] == 'x';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty()) Fail("riferimento a un carattere vuoto");
            std::uint32_t code = 0;
            for (const char c : digits) {
                int v = -1;
                if (c >= '0' && c <= '9') v = c - '0';
                else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
                if (v < 0) Fail("riferimento a un carattere non valido");
                code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                // Tested after each digit, so the next multiplication starts from at most 0x10FFFF
                // and cannot overflow 32 bits. For "&#x41;" the code goes 4, then 4 * 16 + 1 = 65,
                // 'A'.
                if (code > 0x10FFFF) Fail("riferimento a un carattere non valido");
            }
            if (code == 0 || (code >= 0xD800 && code <= 0xDFFF)) Fail("riferimento a un carattere non valido");
            PutUtf8(out, code);
        }
        Advance(semi + 1 - i_);
    }

    XmlElement Element(int depth) {
        // Checked before going deeper, which bounds the recursion: the root is level 1, level 32
        // is read and level 33 refused.
        if (depth > LargestXmlDepth) Fail("elementi annidati oltre " + std::to_string(LargestXmlDepth) + " livelli");
        if (++elements_ > LargestXmlElementCount) Fail("pi\u00F9 di " + GroupedCount(LargestXmlElementCount) + " elementi");
        XmlElement element;
        element.line = line_;
        // Offsets count from the start of the text given to ParseXml, a byte order mark included.
        element.begin = i_;
        Advance();  // '<'
        element.name = Name();
        for (;;) {
            // Noted before the blanks are skipped, because only an attribute needs one in front:
            // <a/> passes, a="1"b="2" does not.
            const bool blank = !AtEnd() && IsBlank(Peek());
            SkipBlanks();
            if (AtEnd()) Fail("elemento \u00AB" + Excerpt(element.name) + "\u00BB senza fine");
            if (Starts("/>")) {
                Advance(2);
                element.end = i_;
                return element;
            }
            if (Peek() == '>') {
                Advance();
                break;
            }
            if (!blank) Fail("atteso uno spazio tra gli attributi di \u00AB" + Excerpt(element.name) + "\u00BB");
            Attribute(element);
        }
        Content(element, depth);
        element.end = i_;
        return element;
    }

    void Attribute(XmlElement& element) {
        std::string key = Name();
        SkipBlanks();
        if (AtEnd() || Peek() != '=') Fail("atteso \u00AB=\u00BB dopo l'attributo \u00AB" + Excerpt(key) + "\u00BB");
        Advance();
        SkipBlanks();
        if (AtEnd() || (Peek() != '"' && Peek() != '\'')) Fail("valore dell'attributo \u00AB" + Excerpt(key) + "\u00BB senza virgolette");
        const char quote = Peek();
        Advance();
        std::string value;
        for (;;) {
            if (AtEnd()) Fail("valore dell'attributo \u00AB" + Excerpt(key) + "\u00BB senza fine");
            const char c = Peek();
            if (c == quote) break;
            if (c == '<') Fail("\u00AB<\u00BB nel valore dell'attributo \u00AB" + Excerpt(key) + "\u00BB");
            if (c == '&') {
                // What a reference yields goes straight into the value: &quot; does not close it,
                // and &#10; stays a line break where a bare one becomes a space.
                Reference(value);
                continue;
            }
            // Blanks in a value read as spaces, as XML normalises them.
            value += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
            Advance();
        }
        Advance();
        // Must come before the key is moved into the list below.
        if (element.Attribute(key)) Fail("attributo \u00AB" + Excerpt(key) + "\u00BB ripetuto");
        if (element.attributes.size() >= LargestXmlAttributeCount)
            Fail("pi\u00F9 di " + std::to_string(LargestXmlAttributeCount) + " attributi");
        element.attributes.emplace_back(std::move(key), std::move(value));
    }

    void Content(XmlElement& element, int depth) {
        for (;;) {
            if (AtEnd()) Fail("manca la chiusura di \u00AB" + Excerpt(element.name) + "\u00BB");
            const char c = Peek();
            if (c == '&') {
                Reference(element.text);
            } else if (c != '<') {
                // Blanks and line breaks are kept, and the pieces around children are joined:
                // "a<b/>c" gives "ac".
                element.text += c;
                Advance();
            } else if (Starts("</")) {
                Advance(2);
                const std::string name = Name();
                if (name != element.name)
                    Fail("\u00AB</" + Excerpt(name) + ">\u00BB chiude \u00AB" + Excerpt(element.name) + "\u00BB");
                SkipBlanks();
                if (AtEnd() || Peek() != '>') Fail("atteso \u00AB>\u00BB");
                Advance();
                // The cursor is now past the closing '>', which Element records as the end.
                return;
            } else if (Starts("<!--")) {
                SkipPast("-->", "commento");
            } else if (Starts("<![CDATA[")) {
                const std::size_t start = i_ + 9;
                SkipPast("]]>", "sezione CDATA");
                // The cursor stands past "]]>", hence the 3. For "<![CDATA[ab]]>" at 0, start is 9
                // and the cursor 14, leaving 2 bytes, taken as they are.
                element.text.append(text_.substr(start, i_ - 3 - start));
            } else if (Starts("<?")) {
                SkipPast("?>", "istruzione di elaborazione");
            } else if (Starts("<!")) {
                // Comments and CDATA also begin with "<!", so this test has to follow theirs.
                Fail("dichiarazione non ammessa dentro un elemento");
            } else {
                element.children.push_back(Element(depth + 1));
            }
        }
    }

    std::string_view text_;
    std::size_t i_ = 0;
    int line_ = 1;
    // Counts over the whole document, not per parent.
    std::size_t elements_ = 0;
};

}  // namespace

XmlElement ParseXml(std::string_view text) { return Reader(text).Document(); }

// The single quote is left alone, so the result belongs between double quotes.
std::string XmlEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // Line breaks and tabs are written as references because Attribute reads bare ones as
            // spaces.
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            case '\t': out += "&#9;"; break;
            default: out += c;
        }
    }
    return out;
}

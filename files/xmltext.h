// A small XML reader for the files the fractal-flame programs write: elements, attributes,
// character data, comments, the five named entities and numeric character references. No DTD,
// no namespaces. Bounded in depth, element count and attribute count, so that any bytes end in
// a tree or one Italian error.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A text that is not well-formed XML of this subset, in Italian: "riga <n>: ...".
struct XmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in their order, entities replaced
    std::vector<XmlElement> children;
    std::string text;  // the character data directly inside, joined
    int line = 1;      // of its '<'
    std::size_t begin = 0, end = 0;  // bytes from its '<' to just past its closing '>'

    // The value of the attribute `name`, or nullptr.
    const std::string* Attribute(std::string_view wanted) const;
};

inline constexpr int LargestXmlDepth = 32;
inline constexpr std::size_t LargestXmlElementCount = 200000;
inline constexpr std::size_t LargestXmlAttributeCount = 1000;

// The document's root element. Throws XmlError (without the file's name) for anything else.
XmlElement ParseXml(std::string_view text);

// The text with & < > " escaped, for an attribute's value.
std::string XmlEscaped(std::string_view text);

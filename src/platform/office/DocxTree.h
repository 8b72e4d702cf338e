#pragma once
// The document tree's element helpers: runs and paragraphs counted in
// characters, cut at a character, split and given their properties, typed
// text turned into runs and paragraphs, and elements walked in document order
// without recursion. Every other unit of the document works through them.
#include <pugixml.hpp>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace office::docx {

using pugi::xml_node;

inline bool Is(xml_node node, const char* name) { return node && std::strcmp(node.name(), name) == 0; }

// The property element of `node` ("w:pPr", "w:rPr", "w:tcPr", …), which always
// comes first among its children.
xml_node Props(xml_node node, const char* name);
xml_node NextElement(xml_node node);
xml_node PreviousElement(xml_node node);

// Moves `node` to the start of the paragraph's content, after its properties.
void MoveToStart(xml_node paragraph, xml_node node);
int RunLength(xml_node run);
int ParagraphLength(xml_node paragraph);

// Keeps the characters [from, to) of the run; elements without characters stay
// in the part where they stand.
void KeepChars(xml_node run, int from, int to);

// Makes a node boundary fall `offset` characters into the paragraph and returns
// the first node after it (null: the end of the paragraph).
xml_node Boundary(xml_node paragraph, int offset);
int OffsetOf(xml_node paragraph, xml_node before);
xml_node MarkFormat(xml_node paragraph);

// The format of the first character inside `container`, else of its first paragraph mark.
xml_node FirstCharFormat(xml_node container);

// The format of the character before the point, else after it, else of the mark.
xml_node FormatAround(xml_node paragraph, int offset);

// Copies `from`'s paragraph properties into the empty paragraph `to`, a
// section break excepted; `mark`, when given, becomes the mark's format.
void CopyParagraphProps(xml_node from, xml_node to, xml_node mark, bool replaceMark);

// Splits the paragraph before `before`; the part from `before` on becomes a new
// paragraph after it with the same properties and `mark` as mark format.
xml_node SplitParagraph(xml_node paragraph, xml_node before, xml_node mark);

// Text as typed: CR LF, CR and LF end a paragraph; tabs stay; other control
// characters go.
std::vector<std::string> TypedLines(const std::string& text);

// How typed runs take their format from a node: a copy of it; only its
// children, as the selection's own format holds them; or, for a node of the
// same document kept aside out of any paragraph, the node itself in the
// first run (its attributes dropped) and its children in the others.
enum class FormatUse { Copy, Children, Adopt };

struct Typed {
  xml_node paragraph, before;
  bool adopted = false;
};

// Inserts typed text before `before` in the paragraph; returns where it ended.
Typed InsertText(xml_node paragraph, xml_node before, const std::string& text, xml_node format,
                 FormatUse use = FormatUse::Copy);

// Elements in document order below `root`. A loop, not recursion: a damaged
// file may nest elements deeper than any stack.
void Walk(xml_node root, const std::function<void(xml_node)>& visit);
std::vector<xml_node> Descendants(xml_node root, const char* name);

inline std::string Number(int value) { return std::to_string(value); }

}  // namespace office::docx
